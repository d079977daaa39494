#!/usr/bin/env bash
# Peak memory under load, under a private Xvfb: a packed program that draws
# into its shown window again and again while it is made 4000 x 4000 pixels,
# then 3990 x 4000 and 3990 x 3990 (as a user who drags its edges), and a
# packed program that writes 16 MiB into the output box with one "seltext",
# in one line or in lines of 64 characters. Each figure is the peak resident
# memory (VmHWM) at the end, the median of R runs.
#
#   bench/memory.sh [--build DIR] [--runs R]
set -euo pipefail

source "$(dirname "$0")/lib.sh"
runs=5
bench_options -- "$@"

bench_require "build with -DCORVANE_BENCHMARKS=ON and Qt; xdotool" \
  "$bin/corvane" "$bin/corvane-pack" /usr/bin/Xvfb /usr/bin/xdotool

bench_work

printf '%s\n' 'caption("Large")' 'show()' 'while "1" = "1"' 'line("0", "0", "60000", "60000")' 'end' \
  >"$work/large.cvn"
bench_pack "$work/large.cvn" "$work/large"

# As bench/output_box.sh: the text doubled up from one piece to 16 MiB.
pack_box() {
  local name=$1 piece=$2
  cat >"$work/$name.cvn" <<SCRIPT
dim s, d, i, n
create textbox("0", "0")
show()
$piece
i = "0"
while i < d
s = s & s
i = i + "1"
end
seltext(s)
caption("Written")
n = "0"
while n = "0"
n = n & ""
end
SCRIPT
  bench_pack "$work/$name.cvn" "$work/$name"
}
pack_box one-line $'s = "w"\nd = "24"'
pack_box lines-of-64 $'s == chr("10")\nd == chr("13")\ns = d & s\n'\
$'s = "12345678901234567890123456789012345678901234567890123456789012" & s\nd = "18"'

bench_start_xvfb
bench_qt_on_xvfb

peak_kib() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }

# Starts PROGRAM, waits for a window titled TITLE, runs the rest of the
# arguments with the window's id appended, and prints the peak.
peak_of() {
  local program=$1 title=$2 window pid peak
  shift 2
  "$program" &
  pid=$!
  window=$(timeout 60 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1)
  "$@" "$window"
  sleep 0.5
  peak=$(peak_kib "$pid")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$peak"
}

resize_to_largest() {
  local size
  for size in "4000 4000" "3990 4000" "3990 3990"; do
    # shellcheck disable=SC2086
    xdotool windowsize "$1" $size
    sleep 1
  done
}
settle() { :; }

declare -A peaks
for ((run = 0; run < runs; ++run)); do
  peaks[window-4000]+="$(peak_of "$work/large" Large resize_to_largest) "
  peaks[box-one-line]+="$(peak_of "$work/one-line" Written settle) "
  peaks[box-lines-of-64]+="$(peak_of "$work/lines-of-64" Written settle) "
done

echo "Peak resident memory under load (median of $runs runs):"
echo
echo "| case | peak MiB |"
echo "|------|----------|"
for name in window-4000 box-one-line box-lines-of-64; do
  awk -v n="$name" -v k="$(bench_median <<<"${peaks[$name]}")" 'BEGIN { printf "| %s | %.1f |\n", n, k / 1024 }'
done
