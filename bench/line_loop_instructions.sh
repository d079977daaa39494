#!/usr/bin/env bash
# Instructions of the line loop in the real runner, with its window hidden
# and so served between lines, counted by callgrind inside CVNS::Execute,
# for two runners: before and after a change.
#   bench/line_loop_instructions.sh BEFORE_RUNNER BEFORE_PACKER AFTER_RUNNER AFTER_PACKER
# Each packer packs the loop onto its own runner. Needs valgrind, Xvfb and
# xdotool; takes about ten seconds.
set -euo pipefail
if [[ $# -ne 4 ]]; then
  echo "usage: $0 BEFORE_RUNNER BEFORE_PACKER AFTER_RUNNER AFTER_PACKER" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cc -shared -fPIC -O2 -o "$work/own_file.so" "$here/own_file_under_valgrind.c" -ldl
cat > "$work/loop.cvn" <<'SCRIPT'
dim i
i = "0"
while i < "100000"
i = i + "1"
end
SCRIPT

# Runs the packed loop under callgrind on its own Xvfb and prints the count.
count() {
  local name=$1 runner=$2 packer=$3 display=$4
  "$packer" "$work/loop.cvn" -o "$work/$name" --runner "$runner" > /dev/null
  Xvfb ":$display" -screen 0 1024x768x24 > /dev/null 2>&1 &
  local server=$!
  sleep 1
  DISPLAY=":$display" LD_PRELOAD="$work/own_file.so" valgrind --tool=callgrind \
    --callgrind-out-file="$work/$name.out" --toggle-collect='corvane::CVNS::Execute()' \
    "$work/$name" > "$work/$name.log" 2>&1 &
  local program=$!
  # The window is shown once the script has ended; then the count is complete.
  until DISPLAY=":$display" xdotool search --name "Corvane Program" > /dev/null 2>&1; do sleep 0.5; done
  kill -TERM "$program" 2> /dev/null || true
  wait "$program" || true
  kill "$server" 2> /dev/null || true
  wait "$server" 2> /dev/null || true
  sed -n "s/^==$program== Collected : //p" "$work/$name.log"
}

before=$(count before "$1" "$2" 91)
after=$(count after "$3" "$4" 92)
echo "line loop, 100,000 passes of three lines, instructions inside CVNS::Execute"
echo "before: $before"
echo "after:  $after"
awk -v b="$before" -v a="$after" 'BEGIN { printf "change: %+.3f %%\n", (a - b) * 100 / b }'
