#!/usr/bin/env bash
# Start-up under a private Xvfb: the time from starting the process to its
# window being mapped, and its peak resident memory, for a packed Corvane
# program with the empty script, the same program with a 2 GB tail (sparse,
# so it costs no disk), a bare Qt window of the same size (the floor of the
# toolkit) and wish showing a window of the same size.
#
#   bench/startup.sh [--build DIR] [--runs R]
#
# Each figure is the median of R runs (at least 10), taken in turns after a
# warm-up run of each; time-to-map reads the peak from /proc after the window
# is mapped and a settling time of 0.3 s.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$here/../build-bench
runs=15
while [[ $# -gt 0 ]]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    *) echo "usage: $0 [--build DIR] [--runs R]" >&2; exit 2 ;;
  esac
done
if ((runs < 10)); then
  echo "startup: at least 10 runs" >&2
  exit 2
fi

bin=$build/bin
wish=${WISH:-/usr/bin/wish}
for program in "$bin/corvane" "$bin/corvane-pack" "$bin/bare_qt_window" "$bin/time-to-map" "$wish" /usr/bin/Xvfb; do
  if [[ ! -x $program ]]; then
    echo "startup: $program is missing (build with -DCORVANE_BENCHMARKS=ON and Qt; ./setup.sh --bench)" >&2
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

: >"$work/empty.cvs"
"$bin/corvane-pack" "$work/empty.cvs" -o "$work/empty-program" --runner "$bin/corvane" >/dev/null
# The runner reads its own file only up to the script window, so the tail
# should cost neither time nor memory.
cp "$work/empty-program" "$work/long-program"
truncate -s +2G "$work/long-program"
# The run window's client area: 3672 x 2544 twips at 96 dots per inch.
printf 'wm geometry . 245x170+105+116\nwm title . "Wish window"\n' >"$work/window.tcl"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do
  [[ -s $work/display ]] && break
  sleep 0.05
done
if [[ ! -s $work/display ]]; then
  echo "startup: Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=:$(cat "$work/display")
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

names=(corvane corvane-2gb-tail bare-qt wish)
commands=("$work/empty-program" "$work/long-program" "$bin/bare_qt_window" "$wish $work/window.tcl")

declare -A times peaks
for i in "${!names[@]}"; do "$bin/time-to-map" ${commands[i]} >/dev/null; done
for ((run = 0; run < runs; ++run)); do
  for i in "${!names[@]}"; do
    read -r ms kib < <("$bin/time-to-map" ${commands[i]})
    times[${names[i]}]+="$ms "
    peaks[${names[i]}]+="$kib "
  done
done

median() {
  tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

declare -A ms kib
for name in "${names[@]}"; do
  ms[$name]=$(median <<<"${times[$name]}")
  kib[$name]=$(median <<<"${peaks[$name]}")
done

echo "Start-up to the mapped window under Xvfb (median of $runs runs):"
echo
echo "| program | ms to map | x bare Qt | x wish | peak MiB | MiB over bare Qt |"
echo "|---------|-----------|-----------|--------|----------|------------------|"
for name in "${names[@]}"; do
  awk -v n="$name" -v t="${ms[$name]}" -v q="${ms[bare-qt]}" -v w="${ms[wish]}" \
      -v k="${kib[$name]}" -v kq="${kib[bare-qt]}" \
      'BEGIN { printf "| %s | %.1f | %.2f | %.2f | %.1f | %+.1f |\n", n, t, t / q, t / w, k / 1024, (k - kq) / 1024 }'
done
