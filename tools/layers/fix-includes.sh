#!/usr/bin/env bash
# Rewrites #include "old/path.h" lines in the given files to the headers' new places, as listed in
# moved-headers.txt next to this script ("old -> new" per line, # starts a comment). Files are
# edited in place; other lines are left as they are. Run it over a branch written before the move:
#   tools/layers/fix-includes.sh $(git ls-files '*.h' '*.cpp')
# The rewritten lines keep their places; clang-format afterwards puts each include block back in order.
set -euo pipefail
map="$(dirname "$0")/moved-headers.txt"
[ $# -gt 0 ] || { echo "usage: $0 file..." >&2; exit 2; }

script=$(mktemp)
trap 'rm -f "$script"' EXIT
while read -r old arrow new; do
  case "$old" in '' | '#'*) continue ;; esac
  [ "$arrow" = "->" ] && [ -n "$new" ] || { echo "$map: bad line: $old $arrow $new" >&2; exit 2; }
  # Paths hold only letters, digits, '_', '/' and '.'; the dot is escaped for the pattern.
  printf 's|^\\([[:space:]]*#[[:space:]]*include[[:space:]]*"\\)%s"|\\1%s"|\n' "${old//./\\.}" "$new" >>"$script"
done <"$map"

for file in "$@"; do
  sed -i -f "$script" "$file"
done
