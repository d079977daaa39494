#!/usr/bin/env bash
# Counts the instructions that the real runner spends in the line loop
# (CVNS::Execute and all it calls) on one of bench/workloads, under callgrind
# on the offscreen platform, and per pass of its loop. The figure is exact
# and repeatable, so two runners can be compared by it where a timing would
# be noise.
#   bench/callgrind-line-loop.sh RUNNER PACK [N [WORKLOAD [PASSES]]]
# RUNNER and PACK: a Release build's corvane and corvane-pack; N: the count
# of the loop (default 100000); WORKLOAD: the name of a workload (default
# count); PASSES: the loop passes in one outer pass (default 1; 10000 for
# concat).
set -euo pipefail
source "$(dirname "$0")/lib.sh"

if [[ $# -lt 2 || $# -gt 5 ]]; then
  echo "usage: $0 RUNNER PACK [N [WORKLOAD [PASSES]]]" >&2
  exit 2
fi
runner=$(realpath "$1")
pack=$(realpath "$2")
count=${3:-100000}
workload=${4:-count}
passes=${5:-1}
bench_work

bench_pack_workload "$workload" "$count" "$runner" "$pack"
bench_callgrind_until_idle "$work" "$work/$workload" "corvane::CVNS::Execute()"
awk -v n=$((count * passes)) '/^totals:/ { printf "%d instructions in the line loop, %.0f a pass\n", $2, $2 / n }' "$work/callgrind.out"
