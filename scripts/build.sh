#!/usr/bin/env bash
# Configures and builds the project, through the compiler cache when there is
# one: scripts/build.sh [Debug|Release] [build dir] [target...]
# (every target when none is named).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/compiler-cache.sh
. "$root/scripts/compiler-cache.sh"
type=${1:-Debug}
dir=${2:-$root/build/$(echo "$type" | tr '[:upper:]' '[:lower:]')}
shift $(($# < 2 ? $# : 2))
# shellcheck disable=SC2086
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" $compiler_cache >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$dir" -j "$(nproc)" "${targets[@]}"
