#!/usr/bin/env bash
# Builds everything in build/ and runs every test, then the parts that need
# no display once more under the address, leak and undefined-behaviour
# sanitizers, and each fuzz target for a short time. The README's test
# command and CI run this after ./setup.sh --test --fuzz.
set -euo pipefail
cd "$(dirname "$0")"

# The sanitizer build needs nothing of the main one: it is made alongside,
# at the lowest priority, on the processor time that the main build's serial
# steps and the tests (most of them waiting on a window, Wine or a browser)
# leave idle. Its own tests run after the main ones, when it is done.
# A process group of its own (set -m) ends with it on every way out; a
# session of its own would have the scheduler share time equally with it.
mkdir -p build-fuzz
set -m
nice -n 19 bash -c 'scripts/configure-sanitized.sh build-fuzz && cmake --build build-fuzz -j "$(nproc)"' \
  </dev/null >build-fuzz/alongside.log 2>&1 &
sanitized_build=$!
set +m
trap 'kill -- -$sanitized_build 2>/dev/null || true' EXIT

cmake -S . -B build
cmake --build build -j "$(nproc)"
ctest --test-dir build --output-on-failure -j "$(nproc)"

# A build that failed alongside fails again below, where its errors show.
wait $sanitized_build || true
trap - EXIT
scripts/test-sanitizers.sh build-fuzz
scripts/fuzz.sh --short build-fuzz
