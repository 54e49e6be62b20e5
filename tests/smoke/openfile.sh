#!/usr/bin/env bash
# The real executable given a ROM on its command line, as "Open with" gives it: with --play the
# emulator starts on that file (a relative name counts from where the program was started).
set -euo pipefail
exe="$1"
work="$(mktemp -d)"
emulator_pid=""
cleanup() {
    [ -z "$emulator_pid" ] || kill "$emulator_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config"
export XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='qt.qpa.*=false'
mkdir -p "$XDG_DATA_HOME/palvoreen" "$XDG_CACHE_HOME" "$XDG_CONFIG_HOME" "$work/emu" "$work/my roms"
chmod 700 "$work"
mkdir -m 700 "$XDG_RUNTIME_DIR"
printf 'x' > "$work/my roms/Tetris.gb"
# The emulator records its pid and arguments, then stays up as a real one would.
cat > "$work/emu/tovy" <<SCRIPT
#!/bin/sh
{ echo "\$\$"; printf '%s\n' "\$@"; } > "$work/emu/record.tmp"
mv "$work/emu/record.tmp" "$work/emu/record"
exec sleep 60
SCRIPT
chmod +x "$work/emu/tovy"
printf '[Directorios]\r\nTovy=%s\r\nTovyd=%s/\r\n' "$work/emu/tovy" "$work/emu" \
    > "$XDG_DATA_HOME/palvoreen/Palvoreen.ini"

(cd "$work/my roms" && timeout 60 "$exe" --user-folder --play --close-after-show Tetris.gb >/dev/null)
for _ in $(seq 300); do
    [ -f "$work/emu/record" ] && break
    sleep 0.1
done
[ -f "$work/emu/record" ] || { echo "--play started no emulator"; exit 1; }
emulator_pid="$(head -n 1 "$work/emu/record")"
arguments="$(tail -n +2 "$work/emu/record")"
[ "$arguments" = "$work/my roms/Tetris.gb" ] || { echo "the emulator got: $arguments"; exit 1; }
echo "--play started the emulator on the file given"
