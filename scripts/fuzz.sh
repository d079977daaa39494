#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs them side by side, each
# for the given time, starting from the seed corpus in tests/fuzz/corpus. A
# crash, a broken property, a leak or a hang fails the run; the input that
# caused it is left in BUILD_DIR/findings/TARGET/.
#   scripts/fuzz.sh [SECONDS | --short] [BUILD_DIR]
# Each target runs 30 seconds by default (--short, as the tests run it); the
# build goes to build-fuzz unless a folder is given.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=30
case "${1:-}" in
  "" | --short) ;;
  *[!0-9]*) echo "usage: $0 [SECONDS | --short] [BUILD_DIR]" >&2; exit 2 ;;
  *) seconds=$1 ;;
esac
build=${2:-$root/build-fuzz}
targets=(engine values script_text checker program_layout)
"$root/scripts/configure-sanitized.sh" "$build"
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
pids=()
for target in "${targets[@]}"; do
  corpus=$build/corpus/$target
  findings=$build/findings/$target/
  mkdir -p "$corpus" "$findings"
  options=(-max_total_time="$seconds" -timeout=60 -print_final_stats=1 -artifact_prefix="$findings")
  # Bytes past the script window never reach the engine.
  if [[ $target == engine ]]; then
    options+=(-max_len=1000 -dict="$root/tests/fuzz/engine.dict")
  fi
  # The checker reads the same scripts as the engine.
  seeds=$root/tests/fuzz/corpus/$target
  if [[ $target == checker ]]; then
    seeds=$root/tests/fuzz/corpus/engine
    options+=(-dict="$root/tests/fuzz/engine.dict")
  fi
  # New inputs go to the build's corpus; the seeds in the tree stay as they are.
  "$build/test-bin/fuzz_$target" "${options[@]}" "$corpus" "$seeds" \
    >"$build/fuzz_$target.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  log=$build/fuzz_$target.log
  if wait "${pids[$i]}"; then
    echo "fuzz_$target: $(grep -m1 -E '^#[0-9]+[[:space:]]+DONE' "$log" || tail -n 1 "$log")"
  else
    status=1
    echo "fuzz_$target: FAILED, the input is in $build/findings/$target/"
    tail -n 60 "$log"
  fi
done
exit $status
