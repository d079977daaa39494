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

here=$(cd "$(dirname "$0")" && pwd)
build=$here/../build-bench
runs=5
while [[ $# -gt 0 ]]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    *) echo "usage: $0 [--build DIR] [--runs R]" >&2; exit 2 ;;
  esac
done

bin=$build/bin
for program in "$bin/corvane" "$bin/corvane-pack" "$bin/time-to-answer" /usr/bin/Xvfb; do
  if [[ ! -x $program ]]; then
    echo "output_box: $program is missing (build with -DCORVANE_BENCHMARKS=ON and Qt)" >&2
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
  "$bin/corvane-pack" "$work/$name.cvn" -o "$work/$name" --runner "$bin/corvane" >/dev/null
}
pack one-line $'s = "w"\nd = "24"'
pack lines-of-64 $'s == chr("10")\nd == chr("13")\ns = d & s\ns = "12345678901234567890123456789012345678901234567890123456789012" & s\nd = "18"'

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do
  [[ -s $work/display ]] && break
  sleep 0.05
done
if [[ ! -s $work/display ]]; then
  echo "output_box: Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=:$(cat "$work/display")
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

median() {
  tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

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
  echo "| $name | $(median <<<"$writes") | $(median <<<"$answers") | $(median <<<"$resizes") |"
done
