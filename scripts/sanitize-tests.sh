#!/usr/bin/env bash
# Builds the whole project as the checking build (scripts/build.sh Sanitize:
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs the whole test
# suite there, on the SQLite the product ships with. Any report of either
# sanitizer, leaks included, fails the test that raised it.
# Usage: scripts/sanitize-tests.sh [build dir] [locale]
#   (default build/sanitize; the suite runs with LC_ALL=locale when one is given)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$top/build/sanitize}
locale=${2:-}
"$top/scripts/build.sh" Sanitize "$dir"

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
# The leak suppressions name only libraries outside this project.
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1
export LSAN_OPTIONS=suppressions=$top/scripts/sanitize-suppressions.txt:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
[[ -z "$locale" ]] || export LC_ALL=$locale
cd "$dir"
ctest --output-on-failure -j "$(nproc)" --timeout 1200
