#!/usr/bin/env bash
# The main job: installs what is missing, builds what it runs (the module, the
# host, erpdb and offal-report; the tests, benchmarks and fuzz targets are the
# test command's), creates and seeds the sample ERP database when it is
# missing, and writes the sample plant's offal-yield report for the last
# seeded month to a PDF with the headless report command (offal-report),
# printing the file's path and page count. When a display is present it then
# opens the host application on the same database (extra arguments go to the
# host).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/bootstrap.sh"

# The compiler's progress goes to a log; its warnings, if any, and a failure
# are shown.
build="$top/build/release"
log="$build/build.log"
mkdir -p "$build"
start=$SECONDS
echo "Building the module, the host, erpdb and offal-report (log: $log)"
if ! "$top/scripts/build.sh" Release "$build" offal_yield_report offal-host erpdb offal-report >"$log" 2>&1; then
  tail -n 40 "$log"
  echo "run-main: the build failed (log: $log)" >&2
  exit 1
fi
grep -A3 'warning:' "$log" || true
sed -n 's/^-- SQLite:/SQLite:/p' "$log"
echo "Built in $((SECONDS - start)) s."

bin="$build/bin"
db="$top/build/offal-sample.db"
if [[ ! -f "$db" ]]; then
  rm -f "$db.new"
  "$bin/erpdb" create --db "$db.new"
  "$bin/erpdb" seed --db "$db.new" >/dev/null
  mv "$db.new" "$db"
fi
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"

# The month of the last slaughter day seeded.
last=$("$bin/erpdb" query --db "$db" "SELECT MAX(l.data) d FROM vorla_pec.lote_abate l" | sed -n 2p | cut -c1-10)
from=$(date -d "$last" +%Y-%m-01)
to=$(date -d "$from +1 month -1 day" +%F)
pdf="$top/build/offal-report-$(date -d "$from" +%Y-%m).pdf"
echo "Offal-yield report of the sample plant, $from to $to:"
# The sample plant is Brazilian: its separators, whatever the machine's locale.
"$bin/offal-report" --db "$db" --from "$from" --to "$to" --locale pt_BR --pdf "$pdf"

if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  echo "Opening the host application (close its window to end)."
  exec "$bin/offal-host" --gui --module "$bin/liboffal_yield_report.so" --db "$db" "$@"
fi
