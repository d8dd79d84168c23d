#!/usr/bin/env bash
# Start-up to the first drawn frame of the menu, headless: wall time (Google Benchmark) and
# instructions counted by callgrind for one start-up.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset bench >/dev/null
cmake --build --preset bench --target bench_shell_startup seed_store_file >/dev/null
binary=build/bench/bench/shell/bench_shell_startup
export SOLVRA_RESOURCES="$PWD/build/bench/Classes/Resources"
export SOLVRA_HOME="$(mktemp -d)"
trap 'rm -rf "$SOLVRA_HOME"' EXIT
"$binary" --benchmark_filter=BM_StartupToFirstMenuFrame 2>/dev/null | grep BM_StartupToFirstMenuFrame
out="$(mktemp)"
valgrind --tool=callgrind --callgrind-out-file="$out" "$binary" --once >/dev/null 2>&1
instructions=$(callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}')
rm -f "$out"
echo "start-up to first menu frame: $instructions instructions (callgrind, one start-up)"
