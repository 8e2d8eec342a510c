#!/usr/bin/env bash
# Configures and builds the project, through the compiler cache when there is
# one: scripts/build.sh [Debug|Release|Sanitize] [build dir] [target...]
# (every target when none is named). SQLite is the pinned one the bootstrap
# fetches, else the system's; OFFAL_SQLITE=system (or bundled) in the
# environment decides instead (cmake/BundledSqlite.cmake).
#
# Sanitize is the checking build of the test command: clang at -O1 with
# AddressSanitizer and UndefinedBehaviorSanitizer (float-to-integer overflow
# included; every finding halts), line tables for the reports, and libFuzzer's
# coverage, so the one build serves the test suite, the benchmarks and the fuzz
# targets. Precompiled headers are off there, so every file is compiled against
# its own includes at least once; lld links it. Its SQLite is the one the
# product ships with, so the suite checks that one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/compiler-cache.sh
. "$root/scripts/compiler-cache.sh"
type=${1:-Debug}
dir=${2:-$root/build/$(echo "$type" | tr '[:upper:]' '[:lower:]')}
shift $(($# < 2 ? $# : 2))

options=(-DCMAKE_BUILD_TYPE="$type")
if [[ "$type" == Sanitize ]]; then
  flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -O1 -g1"
  # The sanitizers' runtime is one shared library for every program and
  # library, as the module is loaded into the host and links with no undefined
  # symbol left.
  link="-fsanitize=address,undefined -shared-libsan -Wl,-rpath,$(clang --print-runtime-dir) -fuse-ld=lld"
  options=(-DCMAKE_BUILD_TYPE=Debug
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags"
    -DCMAKE_C_FLAGS_DEBUG= -DCMAKE_CXX_FLAGS_DEBUG=
    -DCMAKE_EXE_LINKER_FLAGS="$link" -DCMAKE_SHARED_LINKER_FLAGS="$link" -DCMAKE_MODULE_LINKER_FLAGS="$link"
    -DOFFAL_BUILD_FUZZ=ON -DOFFAL_PRECOMPILED_HEADERS=OFF)
fi
options+=(-DOFFAL_SQLITE="${OFFAL_SQLITE:-auto}")
# Of the configuration's output, the line that says which SQLite it took.
# shellcheck disable=SC2086
cmake -S "$root" -B "$dir" -G Ninja "${options[@]}" $compiler_cache | { grep '^-- SQLite:' || true; }
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$dir" -j "$(nproc)" "${targets[@]}"
