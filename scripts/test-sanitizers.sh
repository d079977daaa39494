#!/usr/bin/env bash
# Builds everything that needs no display with AddressSanitizer (its leak
# check included) and UndefinedBehaviorSanitizer, and runs its tests. Any
# finding stops the test that made it, so the run fails.
#   scripts/test-sanitizers.sh [BUILD_DIR]     default: build-asan
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-asan}
cxx=${CXX:-g++}
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# GCC's uninitialised-use analysis misreads the address sanitizer's
# instrumentation of std::variant moves and warns where nothing is wrong.
if "$cxx" --version | grep -q 'Free Software Foundation'; then
  flags+=" -Wno-maybe-uninitialized"
fi

cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER="$cxx" -DCORVANE_HEADLESS_ONLY=ON \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags"
cmake --build "$build" -j "$(nproc)"

export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
