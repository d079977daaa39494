#!/usr/bin/env bash
# Builds everything that needs no display with AddressSanitizer (its leak
# check included) and UndefinedBehaviorSanitizer, and runs its tests. Any
# finding stops the test that made it, so the run fails. The build is the
# one that scripts/fuzz.sh uses too.
#   scripts/test-sanitizers.sh [BUILD_DIR]     default: build-fuzz
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-fuzz}

"$root/scripts/configure-sanitized.sh" "$build"
cmake --build "$build" -j "$(nproc)"

export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
