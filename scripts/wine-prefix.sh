#!/usr/bin/env bash
# The Wine prefixes that the tests of the Windows programs run in. Booting a
# prefix takes about ten seconds, so one is booted for a whole test run, and
# each test that runs side by side with others gets a clone of it: a tree of
# links to the booted prefix with its own registry files and drive letters,
# so that it has a wineserver, and a foreground window, of its own.
#   scripts/wine-prefix.sh boot POINTER     boots a prefix in a temporary
#                                           folder and writes its path to POINTER
#   scripts/wine-prefix.sh clone POINTER DIR    makes DIR a clone of it
#   scripts/wine-prefix.sh run POINTER PROGRAM [ARGS...]
#                                           runs a program in a fresh clone
#   scripts/wine-prefix.sh remove POINTER   ends its wineserver and removes it
set -euo pipefail

# No first boot that asks to download Mono or Gecko, and no debug chatter.
# No debugger either: started on a crash, it ends the program with status 0,
# and under load it can hang until the test's time runs out.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"

booted() {
  local pointer=$1
  if [[ ! -s "$pointer" ]]; then
    echo "wine-prefix: no booted prefix at $pointer; run '$0 boot $pointer' first" >&2
    exit 1
  fi
  cat "$pointer"
}

boot() {
  local pointer=$1 folder
  # A run that was cut short left its prefix (some 700 MB) behind: it goes
  # first, so that a build folder holds one booted prefix at the most.
  remove "$pointer"
  folder=$(mktemp -d "${TMPDIR:-/tmp}/corvane-wine.XXXXXX")
  export WINEPREFIX=$folder/prefix
  wine wineboot --init >/dev/null 2>&1
  # Without a window manager, Wine leaves the keyboard focus to one that is
  # not there; unmanaged windows take the focus themselves.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  wineserver -w
  echo "$WINEPREFIX" >"$pointer"
}

clone() {
  local source target=$2 entry name
  source=$(booted "$1")
  mkdir -p "$target"
  for entry in "$source"/* "$source"/.update-timestamp; do
    name=$(basename "$entry")
    case "$name" in
      *.reg) cp "$entry" "$target/$name" ;;
      dosdevices) cp -a "$entry" "$target/$name" ;;
      *) ln -s "$entry" "$target/$name" ;;
    esac
  done
}

run() {
  local pointer=$1 status=0
  shift
  local target
  target=$(mktemp -d "${TMPDIR:-/tmp}/corvane-wine-run.XXXXXX")
  clone "$pointer" "$target"
  WINEPREFIX=$target wine "$@" || status=$?
  WINEPREFIX=$target wineserver -k 2>/dev/null || true
  rm -rf "$target"
  return "$status"
}

remove() {
  local pointer=$1 prefix
  [[ -s "$pointer" ]] || return 0
  prefix=$(cat "$pointer")
  # Only a folder that boot made is removed, whatever the pointer holds.
  if [[ $prefix == */corvane-wine.*/prefix ]]; then
    WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    rm -rf "$(dirname "$prefix")"
  fi
  rm -f "$pointer"
}

case "${1:-}" in
  boot) boot "$2" ;;
  clone) clone "$2" "$3" ;;
  run) shift; run "$@" ;;
  remove) remove "$2" ;;
  *) sed -n '2,14p' "$0" >&2; exit 2 ;;
esac
