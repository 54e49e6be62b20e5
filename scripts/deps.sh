#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test Palvoreen, when missing.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config qt6-base-dev libzip-dev xvfb xauth x11-utils
          fonts-dejavu-core fonts-dejavu-extra)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
