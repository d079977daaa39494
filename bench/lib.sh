# What the benchmark scripts share: their command line, the check for the
# programs they run, a work folder, a private Xvfb, packing, the medians of
# time-to-map. Sourced after `set -euo pipefail`; the script's own name
# (startup, drawing, ...) stands before each error it reports.

bench=$(basename "$0" .sh)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$here/../build-bench

# Reads --build DIR and --runs R, and for each NAME LETTER pair given before
# "--", --NAME LETTER into the variable NAME; the defaults are set before.
# Then bin is the build's bin folder.
bench_options() {
  local usage="[--build DIR] [--runs R]" name
  local -A extra=()
  while [[ $1 != -- ]]; do
    extra[$1]=1
    usage+=" [--$1 $2]"
    shift 2
  done
  shift
  while [[ $# -gt 0 ]]; do
    name=${1#--}
    case "$1" in
      --build) build=$2 ;;
      --runs) runs=$2 ;;
      --*) if [[ -n ${extra[$name]+set} ]]; then printf -v "$name" %s "$2"; else name=; fi ;;
      *) name= ;;
    esac
    if [[ -z $name ]]; then
      echo "usage: $0 $usage" >&2
      exit 2
    fi
    shift 2
  done
  bin=$build/bin
}

bench_least_runs() {
  if ((runs < $1)); then
    echo "$bench: at least $1 runs" >&2
    exit 2
  fi
}

# Stops with HINT unless each program is there to run.
bench_require() {
  local hint=$1 program
  shift
  for program in "$@"; do
    if [[ ! -x $program ]]; then
      echo "$bench: $program is missing ($hint)" >&2
      exit 2
    fi
  done
}

# The work folder, removed on exit with the Xvfb if one was started; a
# script with more to undo calls bench_cleanup from its own trap.
bench_work() {
  work=$(mktemp -d)
  xvfb=
  trap bench_cleanup EXIT
}

bench_cleanup() {
  if [[ -n $xvfb ]]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}

# A private Xvfb with no window manager, whose display is then DISPLAY.
bench_start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    sleep 0.05
  done
  if [[ ! -s $work/display ]]; then
    echo "$bench: Xvfb did not start" >&2
    exit 1
  fi
  export DISPLAY=:$(cat "$work/display")
}

# Ahead of the machine's other work where the user may raise priorities: the
# X server, time-to-map and the programs measured start from this shell and
# take its priority, all alike. Leaves in `priority` which one they run at.
bench_high_priority() {
  if renice -n -15 -p $$ >/dev/null 2>&1; then
    priority="at nice -15"
  else
    priority="at the user's priority"
  fi
}

# Qt programs on that display: its xcb platform, a runtime folder of their own.
bench_qt_on_xvfb() {
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  unset QT_QPA_PLATFORM
}

# Packs SCRIPT into the Linux program PROGRAM with the build's runner.
bench_pack() {
  "$bin/corvane-pack" "$1" -o "$2" --runner "$bin/corvane" >/dev/null
}

# The median of the numbers on standard input, apart by spaces or lines.
bench_median() {
  tr ' ' '\n' | grep . | sort -n |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# For each of names[], one warm-up run and then R runs taken in turns, so that
# a slower stretch of the machine falls on all alike; `measure I` runs
# time-to-map on the program of names[I]. The medians are left in ms[NAME]
# and kib[NAME], which the script declares.
bench_map_medians() {
  local -A times=() peaks=()
  local i run
  for i in "${!names[@]}"; do measure "$i" >/dev/null; done
  for ((run = 0; run < runs; ++run)); do
    for i in "${!names[@]}"; do bench_sample "$i"; done
  done
  bench_keep_medians
}

# As bench_map_medians, for start-up figures that must tell 5 % apart: each
# measured run comes right after an unmeasured run of the same program, so
# that no program is measured after another one that pushed its libraries
# out of the processor's caches (wish's, say), and the order of the programs
# changes from round to round (the same orders in every run of the script).
# `measure I [OPTION]` passes the option (--warm-up) to time-to-map.
bench_start_medians() {
  local -A times=() peaks=()
  local i j run swap
  local order=("${!names[@]}")
  RANDOM=1
  for ((run = 0; run < runs; ++run)); do
    for ((i = ${#order[@]} - 1; i > 0; --i)); do
      j=$((RANDOM % (i + 1)))
      swap=${order[i]} order[i]=${order[j]} order[j]=$swap
    done
    for i in "${order[@]}"; do
      measure "$i" --warm-up >/dev/null
      bench_sample "$i"
    done
  done
  bench_keep_medians
}

# One measured run of names[I], added to the calling function's times[] and
# peaks[].
bench_sample() {
  local t k
  read -r t k < <(measure "$1")
  times[${names[$1]}]+="$t "
  peaks[${names[$1]}]+="$k "
}

# The medians of the calling function's times[] and peaks[], into ms[] and
# kib[].
bench_keep_medians() {
  local name
  for name in "${names[@]}"; do
    ms[$name]=$(bench_median <<<"${times[$name]}")
    kib[$name]=$(bench_median <<<"${peaks[$name]}")
  done
}

# Packs bench/workloads/WORKLOAD.cvn, its @N@ made COUNT, into the program
# WORK/WORKLOAD with the given RUNNER and PACK (the callgrind scripts name
# theirs on their command line).
bench_pack_workload() {
  local workload=$1 count=$2 runner=$3 pack=$4
  sed "s/@N@/$count/g" "$here/workloads/$workload.cvn" >"$work/$workload.cvn"
  "$pack" "$work/$workload.cvn" -o "$work/$workload" --runner "$runner" >/dev/null
}

# Runs PROGRAM (a packed program) under callgrind on the offscreen platform,
# counting FUNCTION and all it calls, and leaves the counts in
# WORK/callgrind.out. The runner keeps its window open when the script has
# ended: once its event loop runs, it is stopped, and callgrind writes them.
bench_callgrind_until_idle() {
  local work=$1 program=$2 function=$3 valgrind
  # A runner that sizes its own file with stat() needs the shim under valgrind.
  cc -shared -fPIC -O2 -o "$work/own_file.so" "$here/own_file_under_valgrind.c" -ldl
  QT_QPA_PLATFORM=offscreen LD_PRELOAD="$work/own_file.so" valgrind --tool=callgrind \
    --callgrind-out-file="$work/callgrind.out" "--toggle-collect=$function" "$program" >"$work/valgrind.log" 2>&1 &
  valgrind=$!
  until callgrind_control -b "$valgrind" 2>/dev/null | grep -q 'QCoreApplication::exec'; do
    if ! kill -0 "$valgrind" 2>/dev/null; then
      cat "$work/valgrind.log" >&2
      exit 1
    fi
    sleep 1
  done
  kill "$valgrind"
  wait "$valgrind" || true
}
