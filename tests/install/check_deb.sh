#!/usr/bin/env bash
# Builds the Debian package with CPack, then checks its control fields (dpkg-deb -I), its
# contents (dpkg -x into a scratch root) against the expected file list, and that lintian finds
# no error and no warning in it.
# Usage: check_deb.sh <build dir> <expected file list> <cpack>. Exits 77 (skipped) without the tools.
set -euo pipefail
build="$1"
expected="$2"
cpack="$3"
for tool in "$cpack" dpkg-deb dpkg-shlibdeps lintian; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack -G DEB"; }
debs=("$work"/out/palvoreen_1.21_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    ls "$work/out"
    fail "no palvoreen_1.21_<arch>.deb"
fi
deb="${debs[0]}"

dpkg-deb -I "$deb" >"$work/info"
field() { sed -n "s/^ $1: //p" "$work/info"; }
[ "$(field Package)" = palvoreen ] || fail "Package: $(field Package)"
[ "$(field Version)" = 1.21 ] || fail "Version: $(field Version)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[ "$(field Maintainer)" = "Palvoreen developers <palvoreen@example.org>" ] || fail "Maintainer: $(field Maintainer)"
depends="$(field Depends)"
for package in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libzip4; do
    grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
recommends="$(field Recommends)"
grep -Eq "(^|, )mgba-qt \| mgba-sdl(,|$)" <<<"$recommends" || fail "Recommends lacks mgba-qt | mgba-sdl: $recommends"
grep -Eq "(^|, )wine( |,|$)" <<<"$recommends" || fail "Recommends lacks wine: $recommends"

dpkg -x "$deb" "$work/root"
[ -z "$(find "$work/root" -mindepth 1 -maxdepth 1 ! -name usr)" ] || fail "files outside /usr"
(cd "$work/root/usr" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort) >"$work/files"
diff -u <(LC_ALL=C sort "$expected") "$work/files" || fail "packaged files differ from $expected"
[ -x "$work/root/usr/games/palvoreen" ] || fail "usr/games/palvoreen is not executable"
grep -q '^License: GPL-3.0+$' "$work/root/usr/share/doc/palvoreen/copyright" || fail "the copyright file gives no licence"
echo "$(basename "$deb"): Depends: $depends"

# Debian's own checks: nothing above the informational level. lintian refuses to run as root
# unless told it may.
lintian --allow-root --display-info --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1 || true
cat "$work/lintian"
if grep -Eq '^[EW]: ' "$work/lintian"; then
    fail "lintian reports errors or warnings"
fi
grep -Eq '^(internal error|lintian: )' "$work/lintian" && fail "lintian did not run"
echo "lintian: no error, no warning"
