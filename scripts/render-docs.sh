#!/usr/bin/env bash
# Renders the README's pictures into docs/ with the project's own programs:
# the report form as the host opens it (offal-host --batch --grab) and the
# page of the sample plant's report for January 2024 where the production
# section's products begin (page 2 of offal-report's PDF, through pdftoppm),
# on a sample database seeded afresh with erpdb's defaults.
# Usage: scripts/render-docs.sh [build dir]   (default: build/release, built
# here for the four programs it needs)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-}
if [[ -z "$build" ]]; then
  build="$top/build/release"
  "$top/scripts/build.sh" Release "$build" offal_yield_report offal-host erpdb offal-report >/dev/null
fi
bin="$build/bin"
docs="$top/docs"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$docs"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

"$bin/erpdb" create --db "$work/plant.db" >/dev/null
"$bin/erpdb" seed --db "$work/plant.db" >/dev/null
"$bin/offal-host" --batch --module "$bin/liboffal_yield_report.so" --db "$work/plant.db" \
  --grab "$docs/report-form.png" >/dev/null
"$bin/offal-report" --db "$work/plant.db" --from 2024-01-01 --to 2024-01-31 --pdf "$work/report.pdf" 2>/dev/null |
  tail -n 1
pdftoppm -png -r 100 -f 2 -l 2 -singlefile "$work/report.pdf" "$docs/report-page"
echo "docs/report-form.png, docs/report-page.png"
