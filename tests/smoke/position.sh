#!/usr/bin/env bash
# Under a real window manager (openbox on Xvfb), the main window reopens exactly where it was
# left: five starts in a row on the same settings find its client area at the same place, the
# first at the designed frame position, and the stored top and left are the frame's.
# Skipped (77) when the X server, the window manager or the X tools are missing or cannot start.
set -euo pipefail
exe="$(realpath "$1")"
for tool in Xvfb openbox xdotool wmctrl xwininfo xprop; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
done
work="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/data" "$work/cache" "$work/run" "$work/roms"
chmod 700 "$work/run"
touch "$work/roms/Tetris.gb"
export XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/run" HOME="$work"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# A free display: the server writes its number once it listens.
exec 4>"$work/display"
Xvfb -displayfd 4 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "skipped: Xvfb did not start"; exit 77; }
export DISPLAY=":$(head -n1 "$work/display")"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" || { echo "skipped: openbox did not start"; exit 77; }

# Starts the program, waits (up to 30 s) for its window to be framed, prints the client area's
# position and the frame extents (left, right, top, bottom) into $work/place, and closes it by the window
# manager, as its close button does.
run_once() {
    "$exe" --user-folder >>"$work/program.log" 2>&1 &
    local pid=$! window="" extents=""
    for _ in $(seq 1 300); do
        window="$(xdotool search --onlyvisible --name '^Palvoreen 1\.21$' 2>/dev/null | head -n1 || true)"
        if [ -n "$window" ]; then
            extents="$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')"
            [ -n "$extents" ] && break
        fi
        kill -0 "$pid" 2>/dev/null || { echo "the program ended before showing its window" >&2; return 1; }
        sleep 0.1
    done
    [ -n "$extents" ] || { echo "no framed window after 30 s" >&2; kill "$pid"; return 1; }
    local x y
    x="$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left X: *//p')"
    y="$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left Y: *//p')"
    echo "$x $y $extents" >"$work/place"
    wmctrl -i -c "$window"
    for _ in $(seq 1 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && { echo "the program did not end after its window was closed" >&2; kill "$pid"; return 1; }
    wait "$pid"
}

cd "$work/roms"
ini="$work/data/palvoreen/Palvoreen.ini"
first=""
for n in 1 2 3 4 5; do
    run_once || exit 1
    read -r x y extents <"$work/place"
    IFS=, read -r left right top bottom <<<"$extents"
    echo "start $n: client at $x,$y, frame extents $extents"
    if [ -z "$first" ]; then
        first="$x,$y"
        # The designed position (left 271, top 101) is the frame's.
        [ "$x,$y" = "$((271 + left)),$((101 + top))" ] || { echo "first start: client not under the designed frame position 271,101"; exit 1; }
    fi
    [ "$x,$y" = "$first" ] || { echo "start $n: the window moved from $first to $x,$y"; exit 1; }
    stored_top="$(sed -n 's/^top=//p' "$ini" | tr -d '\r')"
    stored_left="$(sed -n 's/^left=//p' "$ini" | tr -d '\r')"
    [ "$stored_left,$stored_top" = "$((x - left)),$((y - top))" ] \
        || { echo "start $n: stored left,top $stored_left,$stored_top is not the frame's $((x - left)),$((y - top))"; exit 1; }
done
echo "the window stayed at $first over five starts"
