#!/usr/bin/env bash
# Drawing under a private Xvfb: a packed program that shows its window and
# draws N lines of 200 pixels into it (bench/workloads/lines.cvn), the same
# script with the window left hidden (the engine's share: a hidden window
# draws nothing), and a bare Qt program that draws the same lines with
# QPainter on its widget's image in one go (the floor of the toolkit).
#
#   bench/drawing.sh [--build DIR] [--runs R] [--lines N]
#
# Each program runs with N lines and with none, in turns; the time is from
# starting the process to its window's title becoming "done", and
# microseconds per line = (t(N) - t(0)) / N of the medians of R runs.
set -euo pipefail

source "$(dirname "$0")/lib.sh"
runs=11
lines=100000
bench_options lines N -- "$@"

bench_require "build with -DCORVANE_BENCHMARKS=ON and Qt; ./setup.sh --bench" \
  "$bin/corvane" "$bin/corvane-pack" "$bin/bare_qt_lines" "$bin/time-to-map" /usr/bin/Xvfb

bench_work

# The program of the script for a count of lines; hidden leaves out show().
pack() {
  local name=$1 count=$2 hidden=$3
  sed "s/@N@/$count/g" "$here/workloads/lines.cvn" >"$work/$name.cvn"
  if [[ $hidden == yes ]]; then sed -i '/^show()$/d' "$work/$name.cvn"; fi
  bench_pack "$work/$name.cvn" "$work/$name"
}
pack shown-n "$lines" no
pack shown-0 0 no
pack hidden-n "$lines" yes
pack hidden-0 0 yes

bench_start_xvfb
bench_qt_on_xvfb

# Each program with N lines and then with none, in turns with the others.
names=(corvane-n corvane-0 corvane-hidden-n corvane-hidden-0 bare-qt-n bare-qt-0)
commands=("$work/shown-n" "$work/shown-0" "$work/hidden-n" "$work/hidden-0" "$bin/bare_qt_lines $lines"
          "$bin/bare_qt_lines 0")
measure() { "$bin/time-to-map" --until-title done ${commands[$1]}; }
declare -A ms kib
bench_map_medians

declare -A per_line
programs=(corvane corvane-hidden bare-qt)
for name in "${programs[@]}"; do
  n=${ms[$name-n]}
  z=${ms[$name-0]}
  per_line[$name]=$(awk -v n="$n" -v z="$z" -v l="$lines" 'BEGIN { printf "%.3f", (n - z) * 1000 / l }')
  echo "$name: $n ms with $lines lines, $z ms without" >&2
done

echo "Drawing $lines lines of 200 pixels under Xvfb (median of $runs runs):"
echo
echo "| program | us per line | x bare Qt |"
echo "|---------|-------------|-----------|"
for name in "${programs[@]}"; do
  awk -v n="$name" -v t="${per_line[$name]}" -v q="${per_line[bare-qt]}" \
      'BEGIN { printf "| %s | %.3f | %.2f |\n", n, t, t / q }'
done
