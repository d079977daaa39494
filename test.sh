#!/usr/bin/env bash
# Builds everything in build/ and runs every test. The README's test command
# and CI run this after ./setup.sh.
set -euo pipefail
cd "$(dirname "$0")"

cmake -S . -B build
cmake --build build -j "$(nproc)"
ctest --test-dir build --output-on-failure -j "$(nproc)"
