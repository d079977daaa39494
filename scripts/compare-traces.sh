#!/usr/bin/env bash
# Runs `corvane-pack --trace` on every script of the fuzz corpus and the
# examples with two packers, and shows where their output, standard error or
# exit status differ. A change that should leave behaviour alone must leave
# this silent.
#   scripts/compare-traces.sh BEFORE_PACK [AFTER_PACK]
# AFTER_PACK defaults to build/bin/corvane-pack. Each script is traced as
# UTF-8 text and once more with --raw, with no standard input.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
if [[ $# -lt 1 || $# -gt 2 ]]; then
  echo "usage: $0 BEFORE_PACK [AFTER_PACK]" >&2
  exit 2
fi
before=$1
after=${2:-$root/build/bin/corvane-pack}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Prints what one packer shows for one script: standard output, standard
# error and the exit status.
trace() {
  local pack=$1 script=$2
  shift 2
  local status
  # A script that never ends is compared on its first lines: the packer then
  # dies of the closed pipe, alike before and after.
  (cd "$(dirname "$script")" &&
    timeout 60 "$pack" --trace "$(basename "$script")" "$@" </dev/null 2>"$work/err" |
    head -n 20000 >"$work/out"; exit "${PIPESTATUS[0]}") && status=0 || status=$?
  cat "$work/out"
  echo "--- standard error"
  cat "$work/err"
  echo "--- exit status $status"
}

compared=0
differing=0
while IFS= read -r -d '' script; do
  for mode in text raw; do
    options=()
    [[ $mode == raw ]] && options=(--raw)
    trace "$before" "$script" "${options[@]}" >"$work/before"
    trace "$after" "$script" "${options[@]}" >"$work/after"
    compared=$((compared + 1))
    if ! cmp -s "$work/before" "$work/after"; then
      differing=$((differing + 1))
      echo "differs: ${script#"$root"/} ($mode)"
      diff "$work/before" "$work/after" | head -n 20 || true
    fi
  done
done < <(find "$root/tests/fuzz/corpus" "$root/examples" -type f ! -name '*.png' -print0 | sort -z)

echo "$compared traces compared, $differing differ"
[[ $differing -eq 0 ]]
