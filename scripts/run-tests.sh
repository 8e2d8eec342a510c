#!/usr/bin/env bash
# Installs what is missing, builds everything once as the checking build
# (scripts/build.sh Sanitize: clang with AddressSanitizer, UndefinedBehavior-
# Sanitizer and libFuzzer's coverage, in build/sanitize) and runs, headless:
# bounded fuzzing runs of the parsers, then the whole test suite under
# C.UTF-8, then the whole suite again under pt_BR.UTF-8 (the plants' own
# settings: decimal comma). Any sanitizer report, leaks included, fails the
# test that raised it. A failing stage does not stop the later ones; the time
# and outcome of each stage close the output, and the command fails when any
# stage failed. Builds go through the compiler cache the bootstrap installs,
# so a second run compiles little.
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
build="$top/build/sanitize"
timed "build (tests, benchmarks, fuzz targets)" "$top/scripts/build.sh" Sanitize "$build"

# The SQL translator gets the most time; every other parser a shorter run.
timed "fuzzing" "$top/scripts/fuzz.sh" "${OFFAL_FUZZ_SECONDS_EACH:-20}" "sql:${OFFAL_FUZZ_SECONDS:-60}" \
  sql_runtime report_layout localizer_ini rtl_formats num_edit_keys erpdb_script db export lookup \
  offal_report_options

export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
for locale in C.UTF-8 pt_BR.UTF-8; do
  echo "run-tests: the whole suite under LC_ALL=$locale"
  timed "suite under $locale" "$top/scripts/sanitize-tests.sh" "$build" "$locale"
done

echo "run-tests: time per stage"
printf '  %s\n' "${stages[@]}"
exit $failed
