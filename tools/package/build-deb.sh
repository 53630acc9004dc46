#!/usr/bin/env bash
# Builds the Debian package: a release build installed under /usr, packed by CPack.
#   tools/package/build-deb.sh [BUILD_DIR]     (default build/package)
# Prints the path of the .deb it made on its last line.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/setup/deps.sh
keyfall_install_deps
build=${1:-build/package}
# Debian's hardening: fortified string functions, a read-only relocation table, bound at start-up.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKEYFALL_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr -DKEYFALL_INSTALL_GAMEDIR=games \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  -DCMAKE_CXX_FLAGS="-D_FORTIFY_SOURCE=2 -fstack-protector-strong" -DCMAKE_C_FLAGS="-D_FORTIFY_SOURCE=2" \
  -DCMAKE_EXE_LINKER_FLAGS="-Wl,-z,relro -Wl,-z,now" >/dev/null
cmake --build "$build" -j"$(keyfall_jobs)" --target keyfall keyfall-chart keyfall_docs
(cd "$build" && cpack -G DEB >/dev/null)
version=$(sed -n 's/^project(Keyfall VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb="$build/keyfall_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "error: cpack did not make $deb" >&2; exit 1; }
echo "$deb"
