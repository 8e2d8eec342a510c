#!/usr/bin/env bash
# Builds the whole project with AddressSanitizer and UndefinedBehaviorSanitizer
# in a build folder of its own and runs the whole test suite there. SQLite is
# the system's there: the project's code is what the sanitizers look at. Any report
# of either sanitizer fails the test that raised it.
# Usage: scripts/sanitize-tests.sh [build dir] [locale]
#   (default build/sanitize; the suite runs with LC_ALL=locale when one is given)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$top/build/sanitize}
locale=${2:-}
# GCC leaves float-to-integer casts out of "undefined": named here. Every
# finding halts the test (no recovery). -O1 keeps the run fast; GCC then warns
# of "maybe uninitialized" variants falsely, so that warning is off here. Line
# tables (-g1) are all the reports need and build quicker than full -g.
sanitizers="address,undefined,float-cast-overflow"
flags="-fsanitize=$sanitizers -fno-sanitize-recover=all -fno-omit-frame-pointer -O1 -Wno-maybe-uninitialized"
root=$top
# shellcheck source=scripts/compiler-cache.sh
. "$top/scripts/compiler-cache.sh"
# shellcheck disable=SC2086
cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug $compiler_cache \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=$sanitizers" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=$sanitizers" \
  -DCMAKE_MODULE_LINKER_FLAGS="-fsanitize=$sanitizers" \
  -DOFFAL_BUILD_BENCH=OFF -DOFFAL_SQLITE=system >/dev/null
cmake --build "$dir" -j "$(nproc)"

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
# Leaks are checked too. The suppressions name only libraries outside this
# project; full unwinding lets them match allocations made inside libraries
# built without frame pointers.
export ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0:halt_on_error=1:detect_stack_use_after_return=1
export LSAN_OPTIONS=suppressions=$top/scripts/sanitize-suppressions.txt:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
[[ -z "$locale" ]] || export LC_ALL=$locale
cd "$dir"
ctest --output-on-failure -j "$(nproc)" --timeout 1200
