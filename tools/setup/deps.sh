#!/usr/bin/env bash
# Installs the Debian packages Keyfall builds and runs with, when any is missing.
# Sourced by run.sh and test.sh.

KEYFALL_PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libfontconfig-dev fonts-noto-cjk fonts-dejavu-core
  libfluidsynth-dev fluid-soundfont-gm
  nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev libspng-dev libturbojpeg0-dev libharfbuzz-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)

keyfall_install_deps() {
  local missing=()
  for pkg in "${KEYFALL_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then sudo="sudo"; else
      echo "error: these Debian packages are missing and there is no sudo to install them: ${missing[*]}" >&2
      return 1
    fi
  fi
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq || return 1
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" || return 1
}

# Parallel jobs: KEYFALL_JOBS when set (a shared machine), else every core.
keyfall_jobs() { echo "${KEYFALL_JOBS:-$(nproc 2>/dev/null || echo 2)}"; }
