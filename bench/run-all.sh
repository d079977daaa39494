#!/usr/bin/env bash
# One run of every benchmark, in the order of bench/RESULTS.md, into one log:
# the machine, the commit and the load first, then each benchmark's output
# under its command line. bench/RESULTS.md is written from such a log.
#
#   bench/run-all.sh [--build DIR] [LOG]
#
# The build must be a Release build with -DCORVANE_BENCHMARKS=ON; LOG
# defaults to bench-run.log in the working folder. About 20 minutes.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$here/../build-bench
if [[ ${1:-} == --build ]]; then
  build=$2
  shift 2
fi
log=${1:-bench-run.log}
bin=$build/bin

# Runs one benchmark, its command line and its output into the log.
step() {
  {
    echo
    echo "\$ $*"
    "$@" 2>&1
  } | tee -a "$log"
}

{
  echo "date: $(date -u)"
  echo "commit: $(git -C "$here" rev-parse --short HEAD)"
  echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
  lscpu | head -12
} | tee "$log"

step "$here/compare.sh" --build "$build" --runs 7
for entry in "count 100000 1" "ifelse 100000 1" "concat 10 10000" "textfn 100000 1" "arith 100000 1"; do
  read -r workload count passes <<<"$entry"
  step "$here/callgrind-line-loop.sh" "$bin/corvane" "$bin/corvane-pack" "$count" "$workload" "$passes"
done
step taskset -c 0 "$bin/engine_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
step "$here/startup.sh" --build "$build" --runs 81
step "$here/drawing.sh" --build "$build" --runs 11 --lines 100000
step "$here/drawing.sh" --build "$build" --runs 11 --lines 50000
step "$here/memory.sh" --build "$build" --runs 5
step "$here/output_box.sh" --build "$build" --runs 5
step "$here/windows_startup.sh" --build "$build" --runs 15
step "$here/web.sh" --build "$build" --runs 5
echo "load at the end: $(cut -d' ' -f1-3 /proc/loadavg)" | tee -a "$log"
