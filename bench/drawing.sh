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

here=$(cd "$(dirname "$0")" && pwd)
build=$here/../build-bench
runs=11
lines=100000
while [[ $# -gt 0 ]]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --lines) lines=$2; shift 2 ;;
    *) echo "usage: $0 [--build DIR] [--runs R] [--lines N]" >&2; exit 2 ;;
  esac
done

bin=$build/bin
for program in "$bin/corvane" "$bin/corvane-pack" "$bin/bare_qt_lines" "$bin/time-to-map" /usr/bin/Xvfb; do
  if [[ ! -x $program ]]; then
    echo "drawing: $program is missing (build with -DCORVANE_BENCHMARKS=ON and Qt; ./setup.sh --bench)" >&2
    exit 2
  fi
done

work=$(mktemp -d)
xvfb=
cleanup() {
  if [[ -n $xvfb ]]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# The program of the script for a count of lines; hidden leaves out show().
pack() {
  local name=$1 count=$2 hidden=$3
  sed "s/@N@/$count/g" "$here/workloads/lines.cvn" >"$work/$name.cvn"
  if [[ $hidden == yes ]]; then sed -i '/^show()$/d' "$work/$name.cvn"; fi
  "$bin/corvane-pack" "$work/$name.cvn" -o "$work/$name" --runner "$bin/corvane" >/dev/null
}
pack shown-n "$lines" no
pack shown-0 0 no
pack hidden-n "$lines" yes
pack hidden-0 0 yes

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do
  [[ -s $work/display ]] && break
  sleep 0.05
done
if [[ ! -s $work/display ]]; then
  echo "drawing: Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=:$(cat "$work/display")
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

names=(corvane corvane-hidden bare-qt)
with_lines=("$work/shown-n" "$work/hidden-n" "$bin/bare_qt_lines $lines")
without=("$work/shown-0" "$work/hidden-0" "$bin/bare_qt_lines 0")

declare -A times_n times_0
for i in 0 1 2; do "$bin/time-to-map" --until-title done ${with_lines[i]} >/dev/null; done
for ((run = 0; run < runs; ++run)); do
  for i in 0 1 2; do
    read -r ms _ < <("$bin/time-to-map" --until-title done ${with_lines[i]})
    times_n[${names[i]}]+="$ms "
    read -r ms _ < <("$bin/time-to-map" --until-title done ${without[i]})
    times_0[${names[i]}]+="$ms "
  done
done

median() {
  tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

declare -A per_line
for name in "${names[@]}"; do
  n=$(median <<<"${times_n[$name]}")
  z=$(median <<<"${times_0[$name]}")
  per_line[$name]=$(awk -v n="$n" -v z="$z" -v l="$lines" 'BEGIN { printf "%.3f", (n - z) * 1000 / l }')
  echo "$name: $n ms with $lines lines, $z ms without" >&2
done

echo "Drawing $lines lines of 200 pixels under Xvfb (median of $runs runs):"
echo
echo "| program | us per line | x bare Qt |"
echo "|---------|-------------|-----------|"
for name in "${names[@]}"; do
  awk -v n="$name" -v t="${per_line[$name]}" -v q="${per_line[bare-qt]}" \
      'BEGIN { printf "| %s | %.3f | %.2f |\n", n, t, t / q }'
done
