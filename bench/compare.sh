#!/usr/bin/env bash
# Runs the same loops in Corvane (headless, through corvane-bench), tclsh (at
# top level and inside a proc), lua5.4 and python3 (at top level and inside a
# function), each as a whole process at 0, N and 10N passes, and prints the
# nanoseconds per loop pass, ours against each, and how the loop part grows.
#
#   bench/compare.sh [--build DIR] [--runs R] [--scale S] [--cpu C]
#
# ns/pass = (t(10N) - t(N)) / 9N, so start-up cancels out; every t is the
# median of R runs. The linearity is (t(10N) - t(0)) / (t(N) - t(0)).
# Every run goes on the one processor C (by default the last one this shell
# may use, where taskset is there): on a shared machine whose processors
# differ in speed from one moment to the next, the languages then take turns
# on the same one, and no ratio depends on where each run happened to land.
set -euo pipefail

source "$(dirname "$0")/lib.sh"
runs=5
scale=1
cpu=
bench_options scale S cpu C -- "$@"

corvane_bench=$bin/corvane-bench
tclsh=${TCLSH:-/usr/bin/tclsh}
lua=${LUA:-/usr/bin/lua5.4}
python=${PYTHON:-/usr/bin/python3}
bench_require "build with -DCORVANE_BENCHMARKS=ON; ./setup.sh --bench" "$corvane_bench" "$tclsh" "$lua" "$python"

# Workload name, N (the count of the outer loop), loop passes per outer pass.
workloads=(
  "count 1000000 1"
  "ifelse 1000000 1"
  "concat 10 10000"
  "textfn 200000 1"
  "arith 1000000 1"
)
variants=(corvane tcl-top tcl-proc lua py-top py-func)

bench_work

# Writes the program of one variant for an outer count and prints its command.
make_program() {
  local workload=$1 variant=$2 count=$3
  local template=$here/workloads/$workload
  local file=$work/$workload-$variant-$count
  case "$variant" in
    corvane)
      sed "s/@N@/$count/g; s/\$/\r/" "$template.cvn" >"$file"
      echo "$corvane_bench $file" ;;
    tcl-top)
      sed "s/@N@/$count/g" "$template.tcl" >"$file"
      echo "$tclsh $file" ;;
    tcl-proc)
      { echo "proc main {} {"; sed "s/@N@/$count/g" "$template.tcl"; echo "}"; echo "main"; } >"$file"
      echo "$tclsh $file" ;;
    lua)
      sed "s/@N@/$count/g" "$template.lua" >"$file"
      echo "$lua $file" ;;
    py-top)
      sed "s/@N@/$count/g" "$template.py" >"$file"
      echo "$python $file" ;;
    py-func)
      { echo "def main():"; sed "s/@N@/$count/g; s/^/    /" "$template.py"; echo "main()"; } >"$file"
      echo "$python $file" ;;
  esac
}

pin=()
if command -v taskset >/dev/null; then
  [[ -n $cpu ]] || cpu=$(taskset -cp $$ | sed 's/.*[,: -]//')
  pin=(taskset -c "$cpu")
  echo "compare: every run on processor $cpu" >&2
fi

# Microseconds of one whole run of a command.
time_once() {
  local start end
  start=${EPOCHREALTIME/./}
  if ! "${pin[@]}" $1 >/dev/null; then
    echo "compare: '$1' failed" >&2
    exit 1
  fi
  end=${EPOCHREALTIME/./}
  echo $((end - start))
}

declare -A ns_per_pass linearity commands samples
for entry in "${workloads[@]}"; do
  read -r workload count per <<<"$entry"
  count=$((count * scale))
  sizes=(0 "$count" $((count * 10)))
  for variant in "${variants[@]}"; do
    for i in 0 1 2; do
      commands[$variant,$i]=$(make_program "$workload" "$variant" "${sizes[i]}")
      samples[$variant,$i]=""
    done
  done
  # Runs take turns across languages and sizes, so that a slower stretch of
  # the machine falls on all of them alike.
  for ((run = 0; run < runs; ++run)); do
    for variant in "${variants[@]}"; do
      for i in 0 1 2; do samples[$variant,$i]+="$(time_once "${commands[$variant,$i]}") "; done
    done
  done
  for variant in "${variants[@]}"; do
    t0=$(bench_median <<<"${samples[$variant,0]}")
    t1=$(bench_median <<<"${samples[$variant,1]}")
    t10=$(bench_median <<<"${samples[$variant,2]}")
    passes=$((count * per))
    ns_per_pass[$workload,$variant]=$(awk -v a="$t1" -v b="$t10" -v n="$passes" \
                                      'BEGIN { printf "%.1f", (b - a) * 1000 / (9 * n) }')
    linearity[$workload,$variant]=$(awk -v z="$t0" -v a="$t1" -v b="$t10" 'BEGIN { printf "%.2f", (b - z) / (a - z) }')
    echo "compare: $workload $variant: t(0) ${t0}us t(N) ${t1}us t(10N) ${t10}us" >&2
  done
done

row() { printf '| %-8s |' "$1"; shift; printf ' %9s |' "$@"; printf '\n'; }
rule() { printf '|----------|'; for _ in "$@"; do printf -- '-----------|'; done; printf '\n'; }

echo
echo "Nanoseconds per loop pass (median of $runs runs; N = outer count, see bench/workloads):"
echo
row workload "${variants[@]}"
rule "${variants[@]}"
for entry in "${workloads[@]}"; do
  read -r workload _ <<<"$entry"
  values=()
  for variant in "${variants[@]}"; do values+=("${ns_per_pass[$workload,$variant]}"); done
  row "$workload" "${values[@]}"
done

others=("${variants[@]:1}")
echo
echo "Corvane's time per pass as a multiple of each:"
echo
row workload "${others[@]}"
rule "${others[@]}"
for entry in "${workloads[@]}"; do
  read -r workload _ <<<"$entry"
  values=()
  for variant in "${others[@]}"; do
    values+=("$(awk -v a="${ns_per_pass[$workload,corvane]}" -v b="${ns_per_pass[$workload,$variant]}" \
                    'BEGIN { printf "%.2f", a / b }')")
  done
  row "$workload" "${values[@]}"
done

echo
echo "Linearity, (t(10N) - t(0)) / (t(N) - t(0)); 10 is linear:"
echo
row workload "${variants[@]}"
rule "${variants[@]}"
for entry in "${workloads[@]}"; do
  read -r workload _ <<<"$entry"
  values=()
  for variant in "${variants[@]}"; do values+=("${linearity[$workload,$variant]}"); done
  row "$workload" "${values[@]}"
done
