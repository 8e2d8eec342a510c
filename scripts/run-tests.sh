#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite
# headless: a bounded fuzzing run of the SQL translator first, then ctest,
# whose summary closes the output.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/bootstrap.sh"
"$top/scripts/build.sh" Debug "$top/build/debug"

fuzz_log="$top/build/fuzz-sql.log"
if ! "$top/scripts/fuzz-sql.sh" "${OFFAL_FUZZ_SECONDS:-60}" >"$fuzz_log" 2>&1; then
  tail -n 60 "$fuzz_log"
  echo "run-tests: the SQL translator fuzzer found a failure (log: $fuzz_log)" >&2
  exit 1
fi
echo "run-tests: SQL translator fuzzed for ${OFFAL_FUZZ_SECONDS:-60} s: $(grep -m1 'number_of_executed_units' "$fuzz_log" | awk '{print $2}') inputs, no failure"

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
cd "$top/build/debug"
ctest --output-on-failure -j "$(nproc)" --timeout 600
