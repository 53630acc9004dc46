#!/usr/bin/env bash
# Sets up, builds (release) and runs Keyfall. Arguments are passed to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup/deps.sh
keyfall_install_deps
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKEYFALL_BENCH=ON >/dev/null
cmake --build build/release -j"$(keyfall_jobs)" --target keyfall
args=("$@")
if [[ " ${args[*]-} " != *" --headless "* ]] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset): running Keyfall headless instead."
  args=(--headless "${args[@]}")
fi
exec build/release/keyfall "${args[@]}"
