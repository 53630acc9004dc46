#!/usr/bin/env bash
# Fails when a game source reaches a layer above its own: an include of its header (written "ui/X.h",
# <ui/X.h> or relative, "../ui/X.h"), or a forward declaration of a class that only a higher layer
# defines. Every library links only the layers below it, but all of
# them share one include root, so a header-only upward include would still compile; this check makes
# it a build error instead. Run by the build before any library compiles; also usable by hand:
#   tools/layers/check-layers.sh [source-dir]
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
# grep answers 1 when nothing matches: nothing to refuse. 2 is a read error.
search() {
  local status=0
  grep -rnE --include='*.h' --include='*.cpp' "$1" "${folders[@]}" || status=$?
  [ "$status" -le 1 ] || exit "$status"
}
includes=$(search '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]')
forwards=$(search '^[[:space:]]*(class|struct)[[:space:]]+[A-Za-z_][A-Za-z0-9_]*[[:space:]]*;')
defined=$(search '^[[:space:]]*(class|struct)[[:space:]]+[A-Za-z_][A-Za-z0-9_]*[[:space:]]*(final[[:space:]]*)?[:{]')

awk -v layers="$layers" -v defined="$defined" -v forwards="$forwards" '
  function layer_of(path) {
    sub(/\/.*/, "", path)
    return path
  }
  # "a/b/../c/./d.h" -> "a/c/d.h"; a path that climbs above the root keeps its leading "..".
  function normalise(path,    parts, n, i, out, k) {
    n = split(path, parts, "/")
    k = 0
    for (i = 1; i <= n; i++) {
      if (parts[i] == "." || parts[i] == "") continue
      if (parts[i] == ".." && k > 0 && out[k] != "..") { k--; continue }
      out[++k] = parts[i]
    }
    path = ""
    for (i = 1; i <= k; i++) path = path (i > 1 ? "/" : "") out[i]
    return path
  }
  # grep prints file:line:text
  function split_hit(hit) {
    file = hit; sub(/:.*/, "", file)
    rest = substr(hit, length(file) + 2)
    line = rest; sub(/:.*/, "", line)
    text = substr(rest, length(line) + 2)
  }
  function class_name(text) {
    sub(/^[[:space:]]*(class|struct)[[:space:]]+/, "", text)
    match(text, /^[A-Za-z_][A-Za-z0-9_]*/)
    return substr(text, 1, RLENGTH)
  }
  BEGIN {
    n = split(layers, names, " "); for (i = 1; i <= n; i++) rank[names[i]] = i
    # The lowest layer that defines each class: declaring it there or above is fine.
    m = split(defined, hits, "\n")
    for (i = 1; i <= m; i++) {
      if (hits[i] == "") continue
      split_hit(hits[i])
      name = class_name(text); at = rank[layer_of(file)]
      if (!(name in lowest) || at < lowest[name]) lowest[name] = at
    }
    m = split(forwards, hits, "\n")
    for (i = 1; i <= m; i++) {
      if (hits[i] == "") continue
      split_hit(hits[i])
      name = class_name(text); from = layer_of(file)
      if ((name in lowest) && lowest[name] > rank[from]) {
        printf "%s:%s: %s may not declare %s of %s\n", file, line, from, name, names[lowest[name]]
        bad++
      }
    }
  }
  {
    split_hit($0)
    if (match(text, /"[^"]*"/) || match(text, /<[^>]*>/)) target = substr(text, RSTART + 1, RLENGTH - 2)
    else next
    if (target ~ /^\.\.?\//) {
      dir = file; sub(/\/[^\/]*$/, "", dir)
      target = normalise(dir "/" target)
    }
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
