#!/usr/bin/env bash
# The main job: installs what is missing, builds, creates and seeds the sample
# ERP database when it is missing, and runs the host application on it: the
# host loads the report module, hands it its connection and opens the report.
# Without a display it runs headless in batch mode. Extra arguments go to the host.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/bootstrap.sh"
"$top/scripts/build.sh" Release "$top/build/release"
bin="$top/build/release/bin"
db="$top/build/offal-sample.db"
if [[ ! -f "$db" ]]; then
  rm -f "$db.new"
  "$bin/erpdb" create --db "$db.new"
  "$bin/erpdb" seed --db "$db.new" >/dev/null
  mv "$db.new" "$db"
fi
if [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
  export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
  chmod 700 "$XDG_RUNTIME_DIR"
  mode=--batch
else
  mode=--gui
fi
exec "$bin/offal-host" "$mode" --module "$bin/liboffal_yield_report.so" --db "$db" "$@"
