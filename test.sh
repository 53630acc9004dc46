#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup/deps.sh
keyfall_install_deps
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DKEYFALL_SANITIZE=ON -DKEYFALL_BENCH=OFF >/dev/null
cmake --build build/asan -j"$(keyfall_jobs)"
cd build/asan
ctest --output-on-failure -j"$(keyfall_jobs)" "$@"
