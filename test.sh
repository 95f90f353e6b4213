#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the Release build, then
# the whole suite again under AddressSanitizer + UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
./deps.sh
export QT_QPA_PLATFORM=offscreen
JOBS=$(nproc)

cmake --preset release >/dev/null
cmake --build --preset release -j "$JOBS"
ctest --preset release

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$JOBS"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan
