#!/usr/bin/env bash
# Fails when a game source includes a header of a layer above its own. Every library links only the
# layers below it, but all of them share one include root, so a header-only upward include would
# still compile; this check makes it a build error instead. Run by the build before any library
# compiles; also usable by hand: tools/layers/check-layers.sh [source-dir].
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root"

# Lowest first; a file's layer is its top folder. The same order as the libraries in CMakeLists.txt.
layers="platform data progression ads_analytics audio ui online gameplay lobby tiles app"
folders=()
for layer in $layers; do
  [ -d "$layer" ] && folders+=("$layer")
done

[ ${#folders[@]} -gt 0 ] || exit 0
# grep answers 1 when no file includes anything: nothing to refuse. 2 is a read error.
status=0
includes=$(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' \
  "${folders[@]}") || status=$?
[ "$status" -le 1 ] || exit "$status"
[ -n "$includes" ] || exit 0

awk -v layers="$layers" '
  function layer_of(path) {
    sub(/\/.*/, "", path)
    return path
  }
  BEGIN { n = split(layers, names, " "); for (i = 1; i <= n; i++) rank[names[i]] = i }
  {
    # grep prints file:line:text
    file = $0; sub(/:.*/, "", file)
    rest = substr($0, length(file) + 2)
    line = rest; sub(/:.*/, "", line)
    text = substr(rest, length(line) + 2)
    if (!match(text, /"[^"]*"/)) next
    target = substr(text, RSTART + 1, RLENGTH - 2)
    if (target !~ /\//) next  # a header next to the file, same layer
    to = layer_of(target)
    if (!(to in rank)) next   # not a game folder (e.g. a library header)
    from = layer_of(file)
    if (rank[to] > rank[from]) {
      printf "%s:%s: %s may not include %s\n", file, line, from, to
      bad++
    }
  }
  END { exit bad ? 1 : 0 }' <<<"$includes"
