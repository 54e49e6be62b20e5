#!/usr/bin/env bash
# The real executable without any display: --help and --version answer on standard output and
# end the program, as they must on a console or over ssh.
set -euo pipefail
exe="$1"
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$exe" "$@"; }

version="$(run --version)"
[ "$version" = "Palvoreen 1.21" ] || { echo "--version printed: $version"; exit 1; }
help="$(run --help)"
grep -q -- "--user-folder" <<<"$help" || { echo "--help lacks --user-folder: $help"; exit 1; }
if grep -q -- "close-after-show" <<<"$help"; then
    echo "--help shows the benchmark's option: $help"
    exit 1
fi
# Qt's own options, which need the display, are not taken for errors.
[ "$(run -style fusion --version)" = "Palvoreen 1.21" ] || { echo "--version after a Qt option failed"; exit 1; }
echo "help and version answered without a display"
