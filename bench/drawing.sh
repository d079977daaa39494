#!/usr/bin/env bash
# Drawing under a private Xvfb: a packed program that shows its window and
# draws N lines of 200 pixels into it (bench/workloads/lines.cvn), the same
# script with the window shown only after the lines (the engine's share: a
# hidden window draws nothing), a bare Qt program that draws the same lines
# with QPainter on its widget's image in one go (the floor of the toolkit),
# and a bare program that writes the same pixels into its image itself and
# repaints every 15 ms as the runner does (the floor of the pixels).
#
#   bench/drawing.sh [--build DIR] [--runs R] [--lines N]
#
# Each program runs with N lines and with none, in turns; the time is from
# starting the process to its window's title becoming "done", and
# microseconds per line = (t(N) - t(0)) / N of the medians of R runs. The
# runner's own drawing is the shown run's figure less the hidden run's.
set -euo pipefail

source "$(dirname "$0")/lib.sh"
runs=11
lines=100000
bench_options lines N -- "$@"

bench_require "build with -DCORVANE_BENCHMARKS=ON and Qt; ./setup.sh --bench" \
  "$bin/corvane" "$bin/corvane-pack" "$bin/bare_qt_lines" "$bin/bare_qt_pixel_lines" "$bin/time-to-map" /usr/bin/Xvfb

bench_work

# The program of the script for a count of lines. Hidden shows the window
# only after the lines, so that both runs end alike (a show that waits for
# its paint, then the caption) and differ only in the drawing; a run that
# left the show out would be timed to the map after the script instead.
pack() {
  local name=$1 count=$2 hidden=$3
  sed "s/@N@/$count/g" "$here/workloads/lines.cvn" >"$work/$name.cvn"
  if [[ $hidden == yes ]]; then
    sed -i -e '/^show()\r\?$/d' -e 's/^caption("done")/show()\n&/' "$work/$name.cvn"
    shows=$(grep -c '^show()' "$work/$name.cvn" || true)
    if [[ $shows != 1 ]]; then
      echo "$bench: the hidden script does not show its window once at the end" >&2
      exit 1
    fi
  fi
  bench_pack "$work/$name.cvn" "$work/$name"
}
pack shown-n "$lines" no
pack shown-0 0 no
pack hidden-n "$lines" yes
pack hidden-0 0 yes

bench_start_xvfb
bench_qt_on_xvfb

# Each program with N lines and then with none, in turns with the others.
names=(corvane-n corvane-0 corvane-hidden-n corvane-hidden-0 bare-qt-n bare-qt-0 bare-pixels-n bare-pixels-0)
commands=("$work/shown-n" "$work/shown-0" "$work/hidden-n" "$work/hidden-0" "$bin/bare_qt_lines $lines"
          "$bin/bare_qt_lines 0" "$bin/bare_qt_pixel_lines $lines" "$bin/bare_qt_pixel_lines 0")
measure() { "$bin/time-to-map" --until-title done ${commands[$1]}; }
declare -A ms kib
bench_map_medians

declare -A per_line
programs=(corvane corvane-hidden bare-qt bare-pixels)
for name in "${programs[@]}"; do
  n=${ms[$name-n]}
  z=${ms[$name-0]}
  per_line[$name]=$(awk -v n="$n" -v z="$z" -v l="$lines" 'BEGIN { printf "%.4f", (n - z) * 1000 / l }')
  echo "$name: $n ms with $lines lines, $z ms without; peak $((${kib[$name-n]} / 1024)) MiB with the lines" >&2
done
per_line[corvane-drawing]=$(awk -v s="${per_line[corvane]}" -v h="${per_line[corvane-hidden]}" \
  'BEGIN { printf "%.4f", s - h }')

echo "Drawing $lines lines of 200 pixels under Xvfb (median of $runs runs):"
echo
echo "| program | us per line | x bare Qt | x bare pixels |"
echo "|---------|-------------|-----------|---------------|"
for name in "${programs[@]}" corvane-drawing; do
  awk -v n="$name" -v t="${per_line[$name]}" -v q="${per_line[bare-qt]}" -v p="${per_line[bare-pixels]}" \
      'BEGIN { printf "| %s | %.3f | %.2f | %.2f |\n", n, t, t / q, t / p }'
done
echo
echo "corvane-drawing is corvane less corvane-hidden: the runner's own cost of drawing."
