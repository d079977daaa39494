#!/usr/bin/env bash
# Configures the one build of everything that needs no display with clang,
# AddressSanitizer (its leak check included), UndefinedBehaviorSanitizer and
# the fuzzer's coverage. The sanitizer tests and the fuzz targets share it,
# so the test command compiles the headless parts once more, not twice.
#   scripts/configure-sanitized.sh BUILD_DIR
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: $0 BUILD_DIR}
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"

cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCORVANE_HEADLESS_ONLY=ON -DCORVANE_FUZZ=ON \
  -DCMAKE_CXX_FLAGS="$flags"
