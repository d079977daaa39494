#!/usr/bin/env bash
# The web program against the Linux program: the empty program's page size;
# the time to the pixels of a line that the script draws right after show()
# (the page in headless Chromium from the start of its navigation, the Linux
# program under a private Xvfb from the start of its process to the caption
# it sets right after the line); and the line loop per pass on
# bench/compare.sh's workloads, the page against corvane-bench.
#
#   bench/web.sh [--build DIR] [--runs R] [--scale S]
#
# ns/pass = (t(10N) - t(N)) / 9N of the medians of R runs, as in compare.sh;
# the page's times end at the first frame that shows the title "done" (one
# frame, some 16 ms, is the grain of the page's figures).
set -euo pipefail

source "$(dirname "$0")/lib.sh"
runs=7
scale=1
bench_options scale S -- "$@"

chromium=${CHROMIUM:-/usr/bin/chromium}
bench_require "build with -DCORVANE_BENCHMARKS=ON, emscripten and Qt; ./setup.sh --bench" \
  "$bin/corvane" "$bin/corvane-pack" "$bin/corvane-bench" "$bin/time-to-map" "$chromium" /usr/bin/Xvfb
if [[ ! -f $bin/corvane-web.js ]]; then
  echo "$bench: $bin/corvane-web.js is missing (install emscripten and build again)" >&2
  exit 2
fi

bench_work
page() { "$bin/corvane-pack" --raw "$1" -o "$2" --target web --runner "$bin/corvane-web.js" >/dev/null; }
page_times() { node "$here/web_page_timer.js" "$chromium" "$runs" "$@"; }

# The page's size.
: >"$work/empty.cvn"
page "$work/empty.cvn" "$work/empty.html"
size=$(stat -c %s "$work/empty.html")

# Time to the line's pixels.
printf 'show()\r\nline("0", "0", "3672", "2544")\r\ncaption("done")\r\n' >"$work/line.cvn"
page "$work/line.cvn" "$work/line.html"
bench_pack "$work/line.cvn" "$work/line"
bench_start_xvfb
bench_qt_on_xvfb
names=(linux)
measure() { "$bin/time-to-map" --until-title done "$work/line"; }
declare -A ms kib
bench_map_medians
web_ms=$(page_times pixel:120,80 "$work/line.html" | awk '{ print $2 }' | bench_median)

echo "The empty program's page: $size bytes ($(awk -v s="$size" 'BEGIN { printf "%.2f", s / 1048576 }') MiB)."
echo
echo "Time to the pixels of a line drawn right after show() (median of $runs runs):"
echo
echo "| program | ms | x Linux |"
echo "|---------|----|---------|"
awk -v l="${ms[linux]}" -v w="$web_ms" 'BEGIN {
  printf "| Linux program under Xvfb | %.1f | 1.00 |\n", l
  printf "| page in headless Chromium | %.1f | %.2f |\n", w, w / l }'

# The line loop: each workload at N and 10N passes of its outer loop.
workloads=("count 1000000 1" "ifelse 1000000 1" "concat 10 10000" "textfn 200000 1")
echo
echo "The line loop per pass (median of $runs runs):"
echo
echo "| workload | corvane-bench ns/pass | page ns/pass | x corvane-bench |"
echo "|----------|-----------------------|--------------|-----------------|"
for entry in "${workloads[@]}"; do
  read -r workload count per <<<"$entry"
  count=$((count * scale))
  native=()
  pages=()
  for n in "$count" $((count * 10)); do
    sed "s/@N@/$n/g; s/\$/\r/" "$here/workloads/$workload.cvn" >"$work/$workload-$n.cvn"
    printf 'caption("done")\r\n' >>"$work/$workload-$n.cvn"
    page "$work/$workload-$n.cvn" "$work/$workload-$n.html"
    samples=()
    for ((run = 0; run < runs; ++run)); do
      start=${EPOCHREALTIME/./}
      "$bin/corvane-bench" "$work/$workload-$n.cvn" >/dev/null
      samples+=($((${EPOCHREALTIME/./} - start)))
    done
    native+=("$(printf '%s\n' "${samples[@]}" | bench_median)")
    pages+=("$(page_times title "$work/$workload-$n.html" | awk '{ print $2 * 1000 }' | bench_median)")
  done
  awk -v w="$workload" -v n="$count" -v p="$per" -v a="${native[0]}" -v b="${native[1]}" \
      -v c="${pages[0]}" -v d="${pages[1]}" 'BEGIN {
    passes = 9 * n * p
    native = (b - a) * 1000 / passes
    web = (d - c) * 1000 / passes
    printf "| %s | %.1f | %.1f | %.2f |\n", w, native, web, web / native }'
done
