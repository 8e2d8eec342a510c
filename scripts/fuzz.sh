#!/bin/sh
# Fuzzes parsers for a bounded time each.
# Usage: scripts/fuzz.sh SECONDS TARGET...   (TARGET is a folder of fuzz/:
#        sql, sql_runtime, report_layout, localizer_ini, rtl_formats, num_edit_keys, erpdb_script, db, export, lookup,
#        offal_report_options)
# Builds with clang, libFuzzer, AddressSanitizer and UBSan in build/fuzz; each
# target's working corpus grows in build/fuzz/corpus-TARGET, seeded from
# fuzz/TARGET/corpus, and a failing input is kept in build/fuzz/artifacts-TARGET.
set -eu
seconds=${1:?usage: fuzz.sh SECONDS TARGET...}
shift
[ $# -gt 0 ] || { echo "usage: fuzz.sh SECONDS TARGET..." >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/fuzz"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g -O1"
. "$root/scripts/compiler-cache.sh"
# shellcheck disable=SC2086
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $compiler_cache \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DOFFAL_BUILD_FUZZ=ON -DOFFAL_BUILD_TESTS=OFF -DOFFAL_BUILD_BENCH=OFF -DOFFAL_PRECOMPILED_HEADERS=OFF \
  -DOFFAL_SQLITE=system >/dev/null
targets=""
for t in "$@"; do targets="$targets fuzz_$t"; done
# shellcheck disable=SC2086
cmake --build "$build" --target $targets -j2
export QT_QPA_PLATFORM=offscreen
for t in "$@"; do
  mkdir -p "$build/corpus-$t" "$build/artifacts-$t"
  cp -n "$root/fuzz/$t/corpus/"* "$build/corpus-$t/" 2>/dev/null || true
  # Long operator chains only show up in long texts.
  max_len=8192
  [ "$t" = sql ] && max_len=65536
  dict=""
  [ -f "$root/fuzz/$t/$t.dict" ] && dict="-dict=$root/fuzz/$t/$t.dict"
  echo "fuzz: $t for $seconds s"
  # shellcheck disable=SC2086
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ASAN_OPTIONS=detect_leaks=1 \
    "$build/bin/fuzz_$t" "$build/corpus-$t" $dict -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/artifacts-$t/"
done
