#!/usr/bin/env bash
# Renders the README's pictures into docs/ with the project's own programs:
# the report form as the host opens it (offal-host --batch --grab) and the
# first page of the sample month's report (offal-report's PDF, through
# pdftoppm). Runs the main job first, without opening a window, for the
# programs, the sample database and the PDF.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
DISPLAY="" WAYLAND_DISPLAY="" "$top/scripts/run-main.sh"

bin="$top/build/release/bin"
docs="$top/docs"
mkdir -p "$docs"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
"$bin/offal-host" --batch --module "$bin/liboffal_yield_report.so" --db "$top/build/offal-sample.db" \
  --grab "$docs/report-form.png" >/dev/null

pdf=$(ls -t "$top"/build/offal-report-*.pdf | head -n 1)
pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$pdf" "$docs/report-page"
echo "docs: report-form.png, report-page.png (from $(basename "$pdf"))"
