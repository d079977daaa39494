#!/usr/bin/env bash
# The Windows program's start-up under Wine, against a bare Win32 window
# program under Wine: the time from starting `wine PROGRAM` to its window
# being mapped with its title, and the peak resident memory, under a private
# Xvfb and a private prefix whose wineserver is kept running, so that each
# run measures the program and not Wine's own start. Also the sizes of the
# runner and of a packed program.
#
#   bench/windows_startup.sh [--build DIR] [--runs R]
#
# Each figure is the median of R runs (at least 10), taken in rounds of one
# run of each program in a changing order, each right after an unmeasured run
# of the same program (as bench/startup.sh). Unlike there, the priority stays
# the user's: at nice -15, two runs in three took both programs some 50 %
# longer to start under Wine.
# The build needs -DCORVANE_BENCHMARKS=ON and mingw-w64.
set -euo pipefail

source "$(dirname "$0")/lib.sh"
runs=15
bench_options -- "$@"
bench_least_runs 10

windows=$build/windows/bin
bench_require "build with -DCORVANE_BENCHMARKS=ON, mingw-w64 and wine installed" \
  "$bin/corvane-pack" "$bin/time-to-map" "$windows/corvane.exe" "$windows/bare_win32_window.exe" \
  /usr/bin/Xvfb /usr/bin/wine

bench_work
# The prefix's wineserver ends before the display it shows on.
cleanup() {
  if [[ -s $work/prefix.path ]]; then "$here/../scripts/wine-prefix.sh" remove "$work/prefix.path"; fi
  bench_cleanup
}
trap cleanup EXIT

: >"$work/empty.cvn"
"$bin/corvane-pack" --target windows "$work/empty.cvn" -o "$work/empty.exe" >/dev/null
cp "$windows/bare_win32_window.exe" "$work/"

bench_start_xvfb

"$here/../scripts/wine-prefix.sh" boot "$work/prefix.path"
export WINEPREFIX=$(cat "$work/prefix.path") WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The wineserver and Wine's desktop process stay up between the runs.
wineserver -p
wine cmd /c exit >/dev/null 2>&1

names=(corvane bare-win32)
commands=("wine $work/empty.exe" "wine $work/bare_win32_window.exe")
titles=("Corvane Program" "Bare Win32 window")

measure() { "$bin/time-to-map" "${@:2}" --until-title "${titles[$1]}" ${commands[$1]}; }
declare -A ms kib
bench_start_medians

echo "Start-up under Wine $(wine --version 2>/dev/null) to the mapped window with its title (median of $runs runs):"
echo
echo "| program | ms to map | x bare Win32 | peak MiB | MiB over bare Win32 |"
echo "|---------|-----------|--------------|----------|---------------------|"
for name in "${names[@]}"; do
  awk -v n="$name" -v t="${ms[$name]}" -v b="${ms[bare-win32]}" -v k="${kib[$name]}" -v kb="${kib[bare-win32]}" \
      'BEGIN { printf "| %s | %.1f | %.2f | %.1f | %+.1f |\n", n, t, t / b, k / 1024, (k - kb) / 1024 }'
done
echo
echo "Sizes: corvane.exe $(stat -c %s "$windows/corvane.exe") bytes, the packed empty program" \
     "$(stat -c %s "$work/empty.exe") bytes, bare_win32_window.exe" \
     "$(stat -c %s "$windows/bare_win32_window.exe") bytes."
