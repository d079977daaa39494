#!/usr/bin/env bash
# Start-up under a private Xvfb: the time from starting the process to its
# window being mapped, and its peak resident memory, for a packed Corvane
# program with the empty script, the same program with a 2 GB tail (sparse,
# so it costs no disk), a bare Qt window of the same size (the floor of the
# toolkit) and wish showing a window of the same size.
#
#   bench/startup.sh [--build DIR] [--runs R]
#
# Each figure is the median of R runs (at least 10), taken in rounds of one
# run of each program in a changing order, each right after an unmeasured run
# of the same program; every process runs at a raised priority where the user
# may raise it. time-to-map reads the peak from /proc after the window is
# mapped and a settling time of 0.3 s, and waits until the X server has
# destroyed the window before the next run starts. The last line compares
# the same runner under its two names: the spread to read the ratios against.
set -euo pipefail

source "$(dirname "$0")/lib.sh"
runs=15
bench_options -- "$@"
bench_least_runs 10

wish=${WISH:-/usr/bin/wish}
bench_require "build with -DCORVANE_BENCHMARKS=ON and Qt; ./setup.sh --bench" \
  "$bin/corvane" "$bin/corvane-pack" "$bin/bare_qt_window" "$bin/time-to-map" "$wish" /usr/bin/Xvfb

bench_work
: >"$work/empty.cvs"
bench_pack "$work/empty.cvs" "$work/empty-program"
# The runner reads its own file only up to the script window, so the tail
# should cost neither time nor memory.
cp "$work/empty-program" "$work/long-program"
truncate -s +2G "$work/long-program"
# The run window's client area: 3672 x 2544 twips at 96 dots per inch.
printf 'wm geometry . 245x170+105+116\nwm title . "Wish window"\n' >"$work/window.tcl"

bench_high_priority
bench_start_xvfb
bench_qt_on_xvfb

names=(corvane corvane-2gb-tail bare-qt wish)
commands=("$work/empty-program" "$work/long-program" "$bin/bare_qt_window" "$wish $work/window.tcl")
measure() { "$bin/time-to-map" "${@:2}" ${commands[$1]}; }
declare -A ms kib
bench_start_medians

echo "Start-up to the mapped window under Xvfb (median of $runs runs, $priority):"
echo
echo "| program | ms to map | x bare Qt | x wish | peak MiB | MiB over bare Qt |"
echo "|---------|-----------|-----------|--------|----------|------------------|"
for name in "${names[@]}"; do
  awk -v n="$name" -v t="${ms[$name]}" -v q="${ms[bare-qt]}" -v w="${ms[wish]}" \
      -v k="${kib[$name]}" -v kq="${kib[bare-qt]}" \
      'BEGIN { printf "| %s | %.1f | %.3f | %.2f | %.1f | %+.1f |\n", n, t, t / q, t / w, k / 1024, (k - kq) / 1024 }'
done
echo
# The same runner under two names: how far apart two figures of one program
# fall in this run, the spread against which the ratios above are read.
awk -v a="${ms[corvane]}" -v b="${ms[corvane-2gb-tail]}" \
    'BEGIN { printf "The same runner under its two names, corvane over corvane-2gb-tail: %.3f\n", a / b }'
