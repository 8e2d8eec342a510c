#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite
# headless: bounded fuzzing runs of the parsers first, then ctest, then the
# same suite built with AddressSanitizer and UndefinedBehaviorSanitizer, whose
# ctest summary closes the output.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/bootstrap.sh"
"$top/scripts/build.sh" Debug "$top/build/debug"

# The SQL translator gets the most time; every other parser a shorter run.
fuzz() {
  local seconds=$1 target=$2 log="$top/build/fuzz-$2.log"
  if ! "$top/scripts/fuzz.sh" "$seconds" "$target" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "run-tests: the $target fuzzer found a failure (log: $log)" >&2
    exit 1
  fi
  echo "run-tests: $target fuzzed for $seconds s: $(grep -m1 'number_of_executed_units' "$log" | awk '{print $2}') inputs, no failure"
}
fuzz "${OFFAL_FUZZ_SECONDS:-60}" sql
for target in sql_runtime report_layout localizer_ini rtl_formats num_edit_keys erpdb_script db export lookup; do
  fuzz "${OFFAL_FUZZ_SECONDS_EACH:-20}" "$target"
done

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
(cd "$top/build/debug" && ctest --output-on-failure -j "$(nproc)" --timeout 600)

"$top/scripts/sanitize-tests.sh"
