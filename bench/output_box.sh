#!/usr/bin/env bash
# The output box under load, under a private Xvfb: a packed program that
# shows its window and writes 16 MiB into the output box with one "seltext",
# in one line or in lines of 64 characters; how long the write takes, how
# long the window then takes to answer the window manager's ping, and how
# long after a change of its size it answers twice (the box laid out again).
#
#   bench/output_box.sh [--build DIR] [--runs R]
#
# Each figure is the median of R runs.
set -euo pipefail

source "$(dirname "$0")/lib.sh"
runs=5
bench_options -- "$@"

bench_require "build with -DCORVANE_BENCHMARKS=ON and Qt" \
  "$bin/corvane" "$bin/corvane-pack" "$bin/time-to-answer" /usr/bin/Xvfb

bench_work

# The text is doubled up from one piece to 16 MiB; the script then loops for
# ever. A caption reaches the screen when the window is next served, so a
# short loop after "Writing" lets it out before the write; "ms to write" is
# thus the write and up to one cadence of serving (15 ms) besides.
pack() {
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
caption("Writing")
i = "0"
while i < "500000"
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
pack one-line $'s = "w"\nd = "24"'
pack lines-of-64 $'s == chr("10")\nd == chr("13")\ns = d & s\n'\
$'s = "12345678901234567890123456789012345678901234567890123456789012" & s\nd = "18"'

bench_start_xvfb
bench_qt_on_xvfb

echo "16 MiB written with one \"seltext\" into the output box of a shown window (median of $runs runs):"
echo
echo "| text | ms to write | ms to answer after it | ms to answer twice after a resize |"
echo "|------|-------------|-----------------------|-----------------------------------|"
for name in one-line lines-of-64; do
  writes= answers= resizes=
  for ((run = 0; run < runs; ++run)); do
    read -r write answer resize < <("$bin/time-to-answer" "$work/$name")
    writes+="$write " answers+="$answer " resizes+="$resize "
  done
  echo "| $name | $(bench_median <<<"$writes") | $(bench_median <<<"$answers") | $(bench_median <<<"$resizes") |"
done
