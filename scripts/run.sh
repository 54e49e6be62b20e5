#!/usr/bin/env bash
# Builds Palvoreen and starts it in its per-user program folder, where the settings, title
# catalog and code book are kept ($XDG_DATA_HOME/palvoreen, by default ~/.local/share/palvoreen).
# The program copies the language files and readme there when they are missing or older.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/build.sh"
exec "$root/build/palvoreen" --user-folder "$@"
