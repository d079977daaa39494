#!/usr/bin/env bash
# Builds everything in build/ and runs every test, then the parts that need
# no display once more under the address, leak and undefined-behaviour
# sanitizers, and each fuzz target for a short time. The README's test
# command and CI run this after ./setup.sh --test --fuzz.
set -euo pipefail
cd "$(dirname "$0")"

cmake -S . -B build
cmake --build build -j "$(nproc)"
# Many rows wait on a program under Xvfb, Wine or Chromium more than they
# compute, so twice as many run at once as there are processors.
ctest --test-dir build --output-on-failure -j "$(($(nproc) * 2))"

scripts/test-sanitizers.sh build-fuzz
scripts/fuzz.sh --short build-fuzz
