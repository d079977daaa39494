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
# Each figure is the median of R runs (at least 10), taken in turns after a
# warm-up run of each. The build needs -DCORVANE_BENCHMARKS=ON and mingw-w64.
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
  echo "windows_startup: at least 10 runs" >&2
  exit 2
fi

bin=$build/bin
windows=$build/windows/bin
for program in "$bin/corvane-pack" "$bin/time-to-map" "$windows/corvane.exe" "$windows/bare_win32_window.exe" \
               /usr/bin/Xvfb /usr/bin/wine; do
  if [[ ! -x $program ]]; then
    echo "windows_startup: $program is missing (build with -DCORVANE_BENCHMARKS=ON, mingw-w64 and wine installed)" >&2
    exit 2
  fi
done

work=$(mktemp -d)
xvfb=
cleanup() {
  if [[ -s $work/prefix.path ]]; then "$here/../scripts/wine-prefix.sh" remove "$work/prefix.path"; fi
  if [[ -n $xvfb ]]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

: >"$work/empty.cvn"
"$bin/corvane-pack" --target windows "$work/empty.cvn" -o "$work/empty.exe" >/dev/null
cp "$windows/bare_win32_window.exe" "$work/"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do
  [[ -s $work/display ]] && break
  sleep 0.05
done
if [[ ! -s $work/display ]]; then
  echo "windows_startup: Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=:$(cat "$work/display")

"$here/../scripts/wine-prefix.sh" boot "$work/prefix.path"
export WINEPREFIX=$(cat "$work/prefix.path") WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The wineserver and Wine's desktop process stay up between the runs.
wineserver -p
wine cmd /c exit >/dev/null 2>&1

names=(corvane bare-win32)
commands=("wine $work/empty.exe" "wine $work/bare_win32_window.exe")
titles=("Corvane Program" "Bare Win32 window")

declare -A times peaks
for i in "${!names[@]}"; do "$bin/time-to-map" --until-title "${titles[i]}" ${commands[i]} >/dev/null; done
for ((run = 0; run < runs; ++run)); do
  for i in "${!names[@]}"; do
    read -r ms kib < <("$bin/time-to-map" --until-title "${titles[i]}" ${commands[i]})
    times[${names[i]}]+="$ms "
    peaks[${names[i]}]+="$kib "
  done
done

median() {
  tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "Start-up under Wine $(wine --version 2>/dev/null) to the mapped window with its title (median of $runs runs):"
echo
echo "| program | ms to map | x bare Win32 | peak MiB | MiB over bare Win32 |"
echo "|---------|-----------|--------------|----------|---------------------|"
declare -A ms kib
for name in "${names[@]}"; do
  ms[$name]=$(median <<<"${times[$name]}")
  kib[$name]=$(median <<<"${peaks[$name]}")
done
for name in "${names[@]}"; do
  awk -v n="$name" -v t="${ms[$name]}" -v b="${ms[bare-win32]}" -v k="${kib[$name]}" -v kb="${kib[bare-win32]}" \
      'BEGIN { printf "| %s | %.1f | %.2f | %.1f | %+.1f |\n", n, t, t / b, k / 1024, (k - kb) / 1024 }'
done
echo
echo "Sizes: corvane.exe $(stat -c %s "$windows/corvane.exe") bytes, the packed empty program" \
     "$(stat -c %s "$work/empty.exe") bytes, bare_win32_window.exe $(stat -c %s "$windows/bare_win32_window.exe") bytes."
