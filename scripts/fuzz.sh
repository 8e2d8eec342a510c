#!/usr/bin/env bash
# Fuzzes parsers for a bounded time each.
# Usage: scripts/fuzz.sh SECONDS TARGET[:SECONDS]...
#   TARGET is a folder of fuzz/ (sql, sql_runtime, report_layout,
#   localizer_ini, rtl_formats, num_edit_keys, erpdb_script, db, export, lookup,
#   offal_report_options); a target may carry its own time (sql:60).
# The targets come from the checking build (scripts/build.sh Sanitize, in
# build/sanitize: libFuzzer, AddressSanitizer, UBSan). They run side by side,
# as many at once as the machine has cores; each one's output goes to
# build/sanitize/fuzz-TARGET.log and a line per target says how it went. Each
# target's working corpus grows in build/sanitize/corpus-TARGET, seeded from
# fuzz/TARGET/corpus, and a failing input is kept in
# build/sanitize/artifacts-TARGET. Fails when any target found a failure.
set -euo pipefail
usage="usage: fuzz.sh SECONDS TARGET[:SECONDS]..."
seconds=${1:?$usage}
shift
[[ $# -gt 0 ]] || { echo "$usage" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/sanitize"

targets=()
for spec in "$@"; do targets+=("fuzz_${spec%%:*}"); done
"$root/scripts/build.sh" Sanitize "$build" "${targets[@]}"

export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=detect_leaks=1
# libFuzzer brings the C++ library in ahead of the sanitizers' shared runtime,
# which must come first.
runtime=$(clang --print-file-name=libclang_rt.asan-x86_64.so)

# fuzz_one TARGET SECONDS: one bounded run; its log says the rest.
fuzz_one() {
  local t=$1 time=$2 log="$build/fuzz-$1.log" max_len=8192 dict=()
  mkdir -p "$build/corpus-$t" "$build/artifacts-$t"
  cp -n "$root/fuzz/$t/corpus/"* "$build/corpus-$t/" 2>/dev/null || true
  # Long operator chains only show up in long texts.
  [[ "$t" == sql ]] && max_len=65536
  [[ -f "$root/fuzz/$t/$t.dict" ]] && dict=(-dict="$root/fuzz/$t/$t.dict")
  if LD_PRELOAD=$runtime "$build/bin/fuzz_$t" "$build/corpus-$t" "${dict[@]}" -max_total_time="$time" -max_len="$max_len" \
      -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/artifacts-$t/" >"$log" 2>&1; then
    echo "fuzz: $t for $time s: $(grep -m1 'number_of_executed_units' "$log" | awk '{print $2}') inputs, no failure"
  else
    tail -n 60 "$log"
    echo "fuzz: the $t fuzzer found a failure (log: $log; input: $build/artifacts-$t/)" >&2
    return 1
  fi
}

status=0
running=0
for spec in "$@"; do
  t=${spec%%:*}
  time=$seconds
  [[ "$spec" == *:* ]] && time=${spec#*:}
  if (( running >= $(nproc) )); then
    wait -n || status=1
    running=$((running - 1))
  fi
  fuzz_one "$t" "$time" &
  running=$((running + 1))
done
while (( running > 0 )); do
  wait -n || status=1
  running=$((running - 1))
done
exit $status
