#!/usr/bin/env bash
# Installs the build under /usr in a staging folder (DESTDIR), compares the installed files with
# the expected list, validates the desktop entry and the metainfo, and starts the installed
# program in an unrelated folder to see it settle in its per-user folder.
# Usage: check_install.sh <build dir> <expected file list>. Exits 77 (skipped) without the tools.
set -euo pipefail
build="$1"
expected="$2"
id=io.github.palvoreen.Palvoreen
for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work="$(mktemp -d)"
pid=
# shellcheck disable=SC2317 # run by the trap
cleanup() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

stage="$work/stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
(cd "$stage/usr" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort) >"$work/files"
diff -u <(LC_ALL=C sort "$expected") "$work/files" || fail "installed files differ from $expected"
[ -z "$(find "$stage" -mindepth 1 -maxdepth 1 ! -name usr)" ] || fail "files installed outside /usr"

desktop="$stage/usr/share/applications/$id.desktop"
report="$(desktop-file-validate "$desktop" 2>&1)" || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"
appstreamcli validate --no-net --strict "$stage/usr/share/metainfo/$id.metainfo.xml" ||
    fail "appstreamcli validate"
for line in 'Name=Palvoreen' 'Comment=' 'Comment\[es\]=' 'Categories=Game;Emulator;' \
    'Exec=palvoreen --user-folder %f$' 'MimeType=application/x-gameboy-rom;application/x-gameboy-color-rom;application/zip;$'; do
    grep -Eq "^$line" "$desktop" || fail "the desktop entry has no line matching $line"
done
# Each type the entry opens is one the shared MIME database knows (its own name, not an alias).
if [ -d /usr/share/mime/packages ]; then
    for type in $(sed -n 's/^MimeType=//p' "$desktop" | tr ';' ' '); do
        grep -q "<mime-type type=\"$type\"" /usr/share/mime/packages/*.xml || fail "shared-mime-info has no type $type"
    done
fi
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$stage/usr/share/metainfo/$id.metainfo.xml" ||
    fail "the metainfo does not give the licence"
# The names that tie the entry, the icon and the metainfo together.
icon="$(sed -n 's/^Icon=//p' "$desktop")"
[ -f "$stage/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no installed icon named $icon"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$stage/usr/share/metainfo/$id.metainfo.xml" ||
    fail "the metainfo does not launch $id.desktop"

exe="$stage/usr/games/palvoreen"
mkdir -p "$work/elsewhere" "$work/data" "$work/cache" "$work/run"
chmod 700 "$work/run"
export XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/run"
export QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='qt.qpa.*=false'
"$exe" --version | grep -q '^Palvoreen 1\.21$' || fail "--version"

# Installed and started where there is no Palvoreen.ini: the per-user folder, seeded.
user="$work/data/palvoreen"
cd "$work/elsewhere"
"$exe" &
pid=$!
for _ in $(seq 1 300); do
    kill -0 "$pid" 2>/dev/null || fail "the installed program ended at start-up"
    if [ "$(readlink "/proc/$pid/cwd")" = "$user" ]; then
        for f in spanish.lgx english.lgx leeme.txt readme.txt; do
            cmp -s "$stage/usr/share/palvoreen/$f" "$user/$f" || fail "$f was not copied into $user"
        done
        [ -z "$(ls -A "$work/elsewhere")" ] || fail "the program wrote into the folder it was started in"
        echo "installed files, entries and program folder are right"
        exit 0
    fi
    sleep 0.1
done
fail "the installed program did not move into $user"
