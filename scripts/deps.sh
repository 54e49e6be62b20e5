#!/usr/bin/env bash
# Installs the Debian packages Palvoreen needs, when missing (through apt-get, as root or sudo).
#   deps.sh          building and running
#   deps.sh package  that, plus making the Debian package (cpack -G DEB)
#   deps.sh test     that, plus running every test
# When another package manager holds the lock, this waits for it instead of failing.
set -euo pipefail
# libmgba-dev and libpng-dev: the Game Boy core of the title screen helper (palvoreen-snapshot);
# libxcb1-dev: looking for an emulator's first window.
build_packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-translations-l10n libzip-dev
                fonts-dejavu-core fonts-dejavu-extra libmgba-dev libpng-dev libxcb1-dev)
package_packages=(dpkg-dev)
# The test-only packages: a headless X server with a window manager and window tools, the desktop file and metainfo
# validators with the MIME database they name types from, Debian's package checker, Wine with the
# MinGW compiler for the tests that start a Windows emulator, and a native emulator (mGBA) for the
# tests that start one.
test_packages=(xvfb xauth x11-utils openbox xdotool wmctrl desktop-file-utils appstream shared-mime-info lintian wine wine64
               gcc-mingw-w64-x86-64 mgba-sdl)
case "${1:-build}" in
    build) packages=("${build_packages[@]}") ;;
    package) packages=("${build_packages[@]}" "${package_packages[@]}") ;;
    test) packages=("${build_packages[@]}" "${package_packages[@]}" "${test_packages[@]}") ;;
    *)
        echo "usage: $0 [build|package|test]" >&2
        exit 2
        ;;
esac

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -gt 0 ] || exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
apt_get=("${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
# The package lists have their own lock, which the option above does not cover everywhere.
for attempt in $(seq 1 60); do
    "${apt_get[@]}" update -qq && break
    [ "$attempt" -lt 60 ] || exit 1
    echo "apt-get update failed (another package manager running?); trying again in 10 s"
    sleep 10
done
"${apt_get[@]}" install -y -qq "${missing[@]}"
