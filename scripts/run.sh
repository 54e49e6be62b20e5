#!/usr/bin/env bash
# Builds Palvoreen and starts it in its persistent program folder, where the settings,
# title catalog and code book are kept ($XDG_DATA_HOME/palvoreen, by default
# ~/.local/share/palvoreen). The shipped language files and readme are copied there
# when they are missing or older than the shipped ones.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/build.sh"
data_home="${XDG_DATA_HOME:-$HOME/.local/share}"
case "$data_home" in /*) ;; *) data_home="$HOME/.local/share" ;; esac
program_dir="$data_home/palvoreen"
mkdir -p "$program_dir"
for f in "$root"/build/*.lgx "$root"/build/leeme.txt; do
    [ -e "$f" ] || continue
    target="$program_dir/$(basename "$f")"
    if [ ! -e "$target" ] || [ "$f" -nt "$target" ]; then
        cp -p "$f" "$target"
    fi
done
cd "$program_dir"
exec "$root/build/palvoreen"
