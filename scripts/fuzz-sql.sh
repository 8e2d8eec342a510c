#!/bin/sh
# Fuzzes the Oracle translator (tokenizer, parser, emitter) for a bounded time.
# Usage: scripts/fuzz-sql.sh SECONDS
# Inputs reach 64 KiB so that long operator chains and deep nesting are tried.
# Builds with clang, libFuzzer, AddressSanitizer and UBSan in build/fuzz; the
# working corpus grows in build/fuzz/corpus-sql, seeded from fuzz/sql/corpus.
set -eu
seconds=${1:?usage: fuzz-sql.sh SECONDS}
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/fuzz"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g -O1"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DOFFAL_BUILD_FUZZ=ON -DOFFAL_BUILD_TESTS=OFF -DOFFAL_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_sql_translator -j2
mkdir -p "$build/corpus-sql" "$build/artifacts-sql"
cp -n "$root"/fuzz/sql/corpus/* "$build/corpus-sql/" 2>/dev/null || true
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
ASAN_OPTIONS=detect_leaks=1 \
  "$build/bin/fuzz_sql_translator" "$build/corpus-sql" \
  -dict="$root/fuzz/sql/oracle.dict" -max_total_time="$seconds" -max_len=65536 -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$build/artifacts-sql/"
