#!/usr/bin/env bash
# Checks that the folders keep their layers: each folder includes only the
# folders that it may use, no Qt header is included outside the folders that
# name qt, a Windows header outside those that name win32 and os/windows/,
# nor an emscripten header outside web/ and os/web/, and the command names
# stand in one C++ table alone. Prints each breach and exits 1 when there is
# one.
#   scripts/check-layers.sh [SOURCE_DIR]
set -euo pipefail

root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

# Folder: the folders its includes may name, itself included.
declare -A allowed=(
  [core]="core"
  [platform]="platform"
  [engine]="engine core platform"
  [commands]="commands core platform"
  [os]="os core platform"
  [os/linux]="os/linux os core platform"
  [os/windows]="os/windows os core platform"
  [os/web]="os/web os core platform"
  [window]="window core platform"
  [startup]="startup engine commands os core platform"
  [qt]="qt window startup engine commands os os/linux core platform"
  [win32]="win32 window startup engine commands os core platform"
  [web]="web window startup engine commands os core platform"
  [tools]="tools window startup engine commands os core platform"
)

breaches=0
breach() {
  echo "$1"
  breaches=$((breaches + 1))
}

# The folder that an include names: the first part of its path, or the first
# two for os/linux/, os/windows/ and os/web/.
folder_of() {
  case $1 in
    os/*/*) echo "${1%/*}" ;;
    *) echo "${1%%/*}" ;;
  esac
}

for folder in "${!allowed[@]}"; do
  [[ -d $folder ]] || continue
  # os/ itself holds the headers; its subfolders are checked as their own.
  depth=()
  [[ $folder == os ]] && depth=(-maxdepth 1)
  while IFS=: read -r file line include; do
    target=$(folder_of "$include")
    if [[ " ${allowed[$folder]} " != *" $target "* ]]; then
      breach "$file:$line: $folder/ includes $include from $target/, a layer it may not use"
    fi
  done < <(find "$folder" "${depth[@]}" -name '*.cpp' -o -name '*.h' | xargs -r grep -HnoE '^#include "[^"]+"' |
    sed -E 's/#include "([^"]+)"/\1/')
done

# Qt headers: only where the path names qt (the Qt window system, its tests
# and benchmarks).
while IFS=: read -r file line include; do
  [[ $file == *qt* ]] && continue
  breach "$file:$line: $include is a Qt header outside the folders that name qt"
done < <(grep -rnoE --include='*.cpp' --include='*.h' '^#include <(Q[A-Za-z]+|qt[a-z]*/[^>]+)>' \
  core platform engine commands os window startup qt win32 web tools tests bench 2>/dev/null || true)

# Windows headers: only where the path names win32 (the Win32 window system,
# its tests and benchmarks) and in the Windows twins of os/.
while IFS=: read -r file line include; do
  [[ $file == *win32* || $file == os/windows/* ]] && continue
  breach "$file:$line: $include is a Windows header outside the folders that name win32"
done < <(grep -rnoE --include='*.cpp' --include='*.h' \
  '^#include <(windows|windowsx|winuser|commctrl|shellapi|wincodec|objbase|ole2|shlobj)\.h>' \
  core platform engine commands os window startup qt win32 web tools tests bench 2>/dev/null || true)

# emscripten's headers: only in the web window system and the web twin of os/.
while IFS=: read -r file line include; do
  [[ $file == web/* || $file == os/web/* ]] && continue
  breach "$file:$line: $include is an emscripten header outside web/ and os/web/"
done < <(grep -rnoE --include='*.cpp' --include='*.h' '^#include <emscripten(\.h|/[^>]+)>' \
  core platform engine commands os window startup qt win32 web tools tests bench 2>/dev/null || true)

# The command names: the rows of the one table, and no other C++ file outside
# the tests that quotes many of them.
mapfile -t names < <(grep -oE '^ *\{"[a-z ]+",' commands/command_table.cpp | sed -E 's/^ *\{"([a-z ]+)",/\1/')
# Every row must be read as a name, or a command could hide from the check.
rows=$(grep -cE '^ *\{"' commands/command_table.cpp || true)
if [[ ${#names[@]} -eq 0 || ${#names[@]} -ne $rows ]]; then
  breach "commands/command_table.cpp: ${#names[@]} names read from $rows rows"
fi
quoted_names=$(mktemp)
trap 'rm -f "$quoted_names"' EXIT
printf '"%s"\n' "${names[@]}" >"$quoted_names"
while IFS= read -r file; do
  [[ $file == commands/command_table.cpp ]] && continue
  quoted=$( (grep -oFf "$quoted_names" "$file" || true) | sort -u | wc -l)
  if [[ $quoted -ge 10 ]]; then
    breach "$file: quotes $quoted of the command names, a second table of them"
  fi
done < <(find core platform engine commands os window startup qt win32 web tools bench -name '*.cpp' -o -name '*.h' 2>/dev/null)

if [[ $breaches -gt 0 ]]; then
  echo "$breaches breaches of the layers"
  exit 1
fi
echo "layers: every include points down, Qt stays in qt, Windows in win32, emscripten in web, one command table"
