#!/usr/bin/env bash
# The main job: installs what is missing, builds, and runs the host
# application, which loads the report module and calls its entry points.
# Without a display it runs headless in batch mode. Extra arguments go to the host.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/bootstrap.sh"
"$top/scripts/build.sh" Release "$top/build/release"
bin="$top/build/release/bin"
if [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
  export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
  chmod 700 "$XDG_RUNTIME_DIR"
  mode=--batch
else
  mode=--gui
fi
exec "$bin/offal-host" "$mode" --module "$bin/liboffal_yield_report.so" "$@"
