#!/usr/bin/env bash
# Installs what is missing, builds Release and runs the program's main job.
set -euo pipefail
cd "$(dirname "$0")"
./deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
BIN=build/release
DEMO=build/demo-plant
if [ ! -d "$DEMO" ] && [ -x "$BIN/tools/quelbrim-demo-plant" ]; then
  "$BIN/tools/quelbrim-demo-plant" "$DEMO" --machines 40 --seed 1 >/dev/null
fi
if [ -x "$BIN/src/app/quelbrim" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  # The saved root folder, or the demo plant when none was ever chosen.
  exec "$BIN/src/app/quelbrim" "$@" --fallback-root "$PWD/$DEMO"
fi
ROOT="${1:-$DEMO}"
"$BIN/src/report/quelbrim-report" "$ROOT"
if [ -x "$BIN/src/app/quelbrim" ]; then
  echo
  echo "No display found: this is the headless report of $ROOT."
  echo "Run ./run.sh [ROOT] on a desktop (DISPLAY or WAYLAND_DISPLAY set) to open the window."
fi
