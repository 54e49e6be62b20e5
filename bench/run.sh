#!/usr/bin/env bash
# Builds the benchmark programs (release build with debug info, in build/) and runs them all.
# Each prints our figure beside its baseline: median, min and max of several runs, and the ratio.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j2 --target bench_romfolder bench_find bench_startup bench_selection bench_snapshot bench_preview
echo "load: $(uptime)"
"$build/bench/bench_romfolder" "$@"
"$build/bench/bench_startup"
"$build/bench/bench_selection"
"$build/bench/bench_find"
"$build/bench/bench_snapshot"
"$build/bench/bench_preview"
echo "load: $(uptime)"
