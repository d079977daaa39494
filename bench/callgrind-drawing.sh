#!/usr/bin/env bash
# Counts the instructions that the real runner spends drawing lines
# (frmRun::DrawLine and all it calls) on bench/workloads/lines.cvn in its
# shown window, under callgrind on the offscreen platform, and per line. The
# figure is exact and repeatable, so two runners can be compared by it where
# a timing would be noise.
#   bench/callgrind-drawing.sh RUNNER PACK [N]
# RUNNER and PACK: a Release build's corvane and corvane-pack; N: the count
# of lines (default 20000).
set -euo pipefail
source "$(dirname "$0")/lib.sh"

if [[ $# -lt 2 || $# -gt 3 ]]; then
  echo "usage: $0 RUNNER PACK [N]" >&2
  exit 2
fi
runner=$(realpath "$1")
pack=$(realpath "$2")
count=${3:-20000}
bench_work

bench_pack_workload lines "$count" "$runner" "$pack"
bench_callgrind_until_idle "$work" "$work/lines" "frmRun::DrawLine(float, float, float, float)"
awk -v n="$count" '/^totals:/ { printf "%d instructions drawing, %.0f a line\n", $2, $2 / n }' "$work/callgrind.out"
if [[ -n ${CALLGRIND_KEEP:-} ]]; then cp "$work/callgrind.out" "$CALLGRIND_KEEP"; fi
