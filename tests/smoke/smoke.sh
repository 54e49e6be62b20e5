#!/usr/bin/env bash
# Starts the real executable in a real X server (Xvfb) on a fresh program folder, waits for
# its main window to be mapped and checks that it stays up; then that it ends soon after its
# window closes.
set -euo pipefail
exe="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data" "$work/cache" "$work/run" "$work/prog"
chmod 700 "$work/run"
touch "$work/prog/Tetris.gb" "$work/prog/Zelda.gbc"
# The program folder holds the shipped language files, as the run command prepares it.
cp "$(dirname "$exe")"/*.lgx "$work/prog/"
export XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/run"
unset QT_QPA_PLATFORM
cd "$work/prog"
# Waits up to 30 s for the window (the machine may be loaded); once it is there, the program
# must still run a moment later.
xvfb-run -a -s "-screen 0 800x600x24" bash -c '
    "$0" & pid=$!
    stays_up_for=0.5
    for _ in $(seq 1 300); do
        if xwininfo -root -tree 2>/dev/null | grep -q "\"Palvoreen 1.21\""; then
            sleep "$stays_up_for"
            kill -0 "$pid" || { echo "the program ended"; exit 1; }
            kill "$pid"; wait "$pid" 2>/dev/null || true
            echo "main window shown"
            break
        fi
        kill -0 "$pid" 2>/dev/null || { echo "the program ended before showing its window"; exit 1; }
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && { echo "no main window after 30 s"; kill "$pid"; exit 1; }

    # Closed as by its close button once shown, the program ends soon: within a generous bound
    # here (the time is printed; bench_startup measures it against a minimal window).
    mkfifo probe
    "$0" --close-after-show > probe & pid=$!
    exec 3< probe
    while read -r -t 30 word _ <&3; do
        [ "$word" = closing ] && break
    done
    [ "$word" = closing ] || { echo "no window shown and closed after 30 s"; kill "$pid"; exit 1; }
    closed=$(date +%s%N)
    ( sleep 10; kill "$pid" 2>/dev/null ) & watchdog=$!
    status=0
    wait "$pid" || status=$?
    ended=$(date +%s%N)
    kill "$watchdog" 2>/dev/null || true
    [ "$status" -eq 0 ] || { echo "the program did not end within 10 s of its window closing (status $status)"; exit 1; }
    echo "ended $(( (ended - closed) / 1000000 )) ms after its window closed"
' "$exe"
