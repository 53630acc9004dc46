#!/usr/bin/env bash
# Builds the Debian package, checks it (lintian, desktop-file-validate, appstreamcli) and installs it
# into a clean Debian 12 root that holds no compiler and no development package, then plays it there:
# a headless run to the lobby, the chart tool on a shipped chart, the desktop files where the
# specifications put them, nothing written under /usr while it runs, and a clean removal.
#
#   tools/package/test-install.sh [FILE.deb]
#
# The root is made by debootstrap from the Debian registry once and kept, with the package's
# dependencies installed, in $KEYFALL_ROOT_CACHE (default ~/.cache/keyfall-ci); a warm run only
# unpacks it. Needs root (debootstrap, chroot, mount).
set -euo pipefail
cd "$(dirname "$0")/../.."

if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then exec sudo -E "$0" "$@"; fi
  echo "error: the install test needs root (debootstrap, chroot, mount) and there is no sudo" >&2
  exit 1
fi
tools=(debootstrap lintian desktop-file-utils appstream)
missing=()
for pkg in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
if [ ${#missing[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

started=$SECONDS
deb=${1:-$(tools/package/build-deb.sh | tail -1)}
deb=$(realpath "$deb")
echo "package: $deb ($(( $(stat -c %s "$deb") / 1024 )) KiB)"

fail() { echo "install test: FAIL: $*" >&2; exit 1; }
# Runs a command with its chatter kept back, shown only when it fails.
quietly() {
  local out
  out=$("$@" 2>&1) || { echo "$out" >&2; return 1; }
}

# The package's own checks, on the host.
lintian_out=$(lintian --fail-on error "$deb" 2>&1) || { echo "$lintian_out"; fail "lintian reports errors"; }
echo "lintian: no errors${lintian_out:+ (}$(echo "$lintian_out" | grep -c '^[WI]:' || true)${lintian_out:+ warnings or notes)}"
unpacked=$(mktemp -d /tmp/keyfall-deb.XXXXXX)
root=$(mktemp -d /tmp/keyfall-root.XXXXXX)
cleanup() {
  mountpoint -q "$root/proc" && umount "$root/proc"
  mountpoint -q "$root/dev" && umount "$root/dev"
  rm -rf "$unpacked" "$root"
}
trap cleanup EXIT
dpkg-deb -x "$deb" "$unpacked"
desktop-file-validate "$unpacked/usr/share/applications/org.keyfall.Keyfall.desktop" ||
  fail "desktop-file-validate"
appstreamcli validate --no-net "$unpacked/usr/share/metainfo/org.keyfall.Keyfall.metainfo.xml" >/dev/null ||
  fail "appstreamcli validate"
echo "desktop entry and metainfo: valid"

# The clean root, with what the package depends on, from the cache or made now.
cache=${KEYFALL_ROOT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/keyfall-ci}
mirror=${KEYFALL_DEBIAN_MIRROR:-http://deb.debian.org/debian}
key=$(dpkg-deb -f "$deb" Depends | sha256sum | cut -c1-16)
base="$cache/bookworm-minbase-$key.tar"
mkdir -p "$cache"
if [ -f "$base" ]; then
  tar -C "$root" -xf "$base"
  echo "clean root: from the cache ($(basename "$base"))"
else
  echo "clean root: debootstrap of a minimal bookworm from $mirror (kept in $cache)"
  debootstrap --variant=minbase bookworm "$root" "$mirror" >/dev/null ||
    fail "debootstrap (see $root/debootstrap/debootstrap.log)"
  cp "$deb" "$root/tmp/keyfall.deb"
  # apt resolves the dependencies from the registry as a player's machine would; the package itself
  # is removed again so that every run installs the package under test into the same clean root.
  quietly chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    /tmp/keyfall.deb || fail "apt-get install in the fresh root"
  quietly chroot "$root" dpkg --purge keyfall
  quietly chroot "$root" apt-get clean
  rm -f "$root/tmp/keyfall.deb"
  tar -C "$root" -cf "$base.tmp" . && mv "$base.tmp" "$base"
fi
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"

in_root() {
  chroot "$root" env -i HOME=/root PATH=/usr/local/bin:/usr/bin:/bin:/usr/games LANG=C.UTF-8 "$@"
}
for tool in gcc cc c++ g++ clang make cmake; do
  in_root sh -c "command -v $tool" >/dev/null && fail "the clean root holds a compiler or build tool ($tool)"
done
devs=$(in_root dpkg-query -W -f='${Package}\n' | grep -- '-dev$' || true)
[ -z "$devs" ] || fail "the clean root holds development packages: $devs"

cp "$deb" "$root/tmp/keyfall.deb"
quietly in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  /tmp/keyfall.deb || fail "apt-get install of the package"
echo "installed: $(in_root dpkg-query -W -f='${Package} ${Version}' keyfall)"

for file in /usr/games/keyfall /usr/bin/keyfall-chart \
  /usr/share/applications/org.keyfall.Keyfall.desktop \
  /usr/share/metainfo/org.keyfall.Keyfall.metainfo.xml \
  /usr/share/icons/hicolor/scalable/apps/org.keyfall.Keyfall.svg \
  /usr/share/man/man6/keyfall.6.gz /usr/share/man/man1/keyfall-chart.1.gz \
  /usr/share/doc/keyfall/copyright /usr/share/keyfall/Sheets/SongSheet.json; do
  [ -f "$root$file" ] || fail "$file is missing"
done
for size in 16 22 24 32 48 64 128 256 512; do
  icon=/usr/share/icons/hicolor/${size}x${size}/apps/org.keyfall.Keyfall.png
  [ -f "$root$icon" ] || fail "$icon is missing"
  file "$root$icon" | grep -q "$size x $size" || fail "$icon is not $size x $size"
done

# Play it: a player's session, with the data and cache folders in the player's home.
touch "$root/tmp/before-run"
sleep 1
run=$(in_root env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  keyfall --headless --frames 300 --screenshot /root/lobby.png 2>&1) || { echo "$run"; fail "keyfall exited with $?"; }
echo "$run" | grep -q "^scene: Lobby" || { echo "$run"; fail "the game did not reach the lobby"; }
[ -s "$root/root/lobby.png" ] || fail "no screenshot"
cp "$root/root/lobby.png" "$(dirname "$deb")/installed-lobby.png"
[ -f "$root/root/.local/share/keyfall/prefs.json" ] || fail "no save record in the player's data folder"
written=$(find "$root/usr" -newer "$root/tmp/before-run" -print 2>/dev/null | head -5)
[ -z "$written" ] || fail "the game wrote under /usr: $written"
echo "keyfall --headless --frames 300: reached the lobby, saved in ~/.local/share/keyfall" \
  "(screenshot: $(dirname "$deb")/installed-lobby.png)"

chart=$(in_root sh -c 'ls /usr/share/keyfall/JSON/*.json | head -1')
inspect=$(in_root keyfall-chart inspect "$chart") || fail "keyfall-chart inspect $chart"
echo "$inspect" | grep -q '"name"' || fail "keyfall-chart inspect printed no song"
echo "keyfall-chart inspect $(basename "$chart"): ok"

quietly in_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq keyfall || fail "apt-get remove"
[ ! -e "$root/usr/share/keyfall" ] || fail "removing the package left /usr/share/keyfall"
[ -f "$root/root/.local/share/keyfall/prefs.json" ] || fail "removing the package took the player's data"
echo "removed: /usr/share/keyfall gone, the player's data kept"
echo "install test: ok in $(( SECONDS - started )) s"
