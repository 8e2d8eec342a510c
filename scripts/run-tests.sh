#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite
# headless: bounded fuzzing runs of the parsers first, then ctest under
# C.UTF-8, then the same suite built with AddressSanitizer and
# UndefinedBehaviorSanitizer and run under pt_BR.UTF-8 (the plants' own
# settings: decimal comma), so each locale has a whole run of the suite
# without a third run. A failing stage does not stop the later ones;
# the time and outcome of each stage close the output, and the command fails
# when any stage failed. Builds go through the compiler cache the bootstrap
# installs, so a second run compiles little.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

stages=()
failed=0
timed() {
  local name=$1 start=$SECONDS outcome=ok
  shift
  "$@" || { outcome=FAILED; failed=1; }
  stages+=("$(printf '%5d s  %-6s  %s' $((SECONDS - start)) "$outcome" "$name")")
}

"$top/scripts/bootstrap.sh"
timed "Debug build" "$top/scripts/build.sh" Debug "$top/build/debug"

# The SQL translator gets the most time; every other parser a shorter run.
fuzz() {
  local seconds=$1 target=$2 log="$top/build/fuzz-$2.log"
  if ! "$top/scripts/fuzz.sh" "$seconds" "$target" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "run-tests: the $target fuzzer found a failure (log: $log)" >&2
    return 1
  fi
  echo "run-tests: $target fuzzed for $seconds s: $(grep -m1 'number_of_executed_units' "$log" | awk '{print $2}') inputs, no failure"
}
fuzz_all() {
  local status=0 target
  fuzz "${OFFAL_FUZZ_SECONDS:-60}" sql || status=1
  for target in sql_runtime report_layout localizer_ini rtl_formats num_edit_keys erpdb_script db export lookup \
      offal_report_options; do
    fuzz "${OFFAL_FUZZ_SECONDS_EACH:-20}" "$target" || status=1
  done
  return $status
}
timed "fuzzing (build and runs)" fuzz_all

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
suite() {
  echo "run-tests: the whole suite under LC_ALL=$1"
  (cd "$top/build/debug" && LC_ALL=$1 ctest --output-on-failure -j "$(nproc)" --timeout 600)
}
timed "Debug suite under C.UTF-8" suite C.UTF-8

echo "run-tests: the sanitizer build, its suite under LC_ALL=pt_BR.UTF-8"
timed "sanitizer build and suite under pt_BR.UTF-8" "$top/scripts/sanitize-tests.sh" "$top/build/sanitize" pt_BR.UTF-8

echo "run-tests: time per stage"
printf '  %s\n' "${stages[@]}"
exit $failed
