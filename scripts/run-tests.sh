#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite
# headless; prints ctest's summary.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/bootstrap.sh"
"$top/scripts/build.sh" Debug "$top/build/debug"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
cd "$top/build/debug"
ctest --output-on-failure -j "$(nproc)" --timeout 600
