#!/usr/bin/env bash
# The Windows packer, run under Wine, makes the same program as the Linux
# packer with --target windows: the Windows runner, the marker, the script.
#   windows_packer_test.sh WINE_PREFIX_POINTER LINUX_PACKER WINDOWS_BIN
set -euo pipefail
pointer=$1 linux_packer=$2 windows_bin=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf 'caption("Caf\xc3\xa9")\nmsgbox("Hi", "0", "Note")\n' >"$work/hello.cvn"
"$linux_packer" --target windows "$work/hello.cvn" -o "$work/from-linux.exe"
cp "$windows_bin/corvane-pack.exe" "$windows_bin/corvane.exe" "$work/"
(cd "$work" && "$here/../../scripts/wine-prefix.sh" run "$pointer" corvane-pack.exe hello.cvn -o from-windows.exe)

cmp "$work/from-linux.exe" "$work/from-windows.exe"
runner_size=$(stat -c %s "$windows_bin/corvane.exe")
cmp -n "$runner_size" "$windows_bin/corvane.exe" "$work/from-windows.exe"
tail -c +$((runner_size + 1)) "$work/from-windows.exe" | cmp - <(printf '|*CVR*|caption("Caf\xe9")\r\nmsgbox("Hi", "0", "Note")\r\n')

# A file to pack named as Windows names it, with "\" between its folders, is
# packed under the name with "/", as the Linux packer packs it; a name with a
# drive is refused.
mkdir "$work/art"
printf 'ICO' >"$work/art/logo.ico"
printf 'icon("art\\logo.ico")\n' >"$work/icon.cvn"
(cd "$work" && "$linux_packer" --target windows icon.cvn --add art/logo.ico -o from-linux-icon.exe)
(cd "$work" && "$here/../../scripts/wine-prefix.sh" run "$pointer" corvane-pack.exe icon.cvn --add 'art\logo.ico' \
  -o from-windows-icon.exe)
cmp "$work/from-linux-icon.exe" "$work/from-windows-icon.exe"
# NAME=PATH takes a path with a drive, where a name may not have one.
(cd "$work" && "$here/../../scripts/wine-prefix.sh" run "$pointer" corvane-pack.exe icon.cvn \
  --add "art\\logo.ico=Z:$work/art/logo.ico" -o named-icon.exe)
cmp "$work/from-linux-icon.exe" "$work/named-icon.exe"
listing=$("$linux_packer" --list "$work/from-windows-icon.exe")
grep -qx '3 art/logo.ico' <<<"$listing" || { echo "$listing" >&2; exit 1; }
# The listing names the system that the program's runner is for.
[[ $(head -n 1 <<<"$listing") == "runner windows "* ]] || { echo "$listing" >&2; exit 1; }
status=0
(cd "$work" && "$here/../../scripts/wine-prefix.sh" run "$pointer" corvane-pack.exe icon.cvn --add 'C:\logo.ico' \
  -o drive.exe 2>"$work/refused.txt") || status=$?
[[ $status == 1 && ! -e "$work/drive.exe" ]] || { echo "a name with a drive: status $status" >&2; exit 1; }
grep -q 'cannot add C:\\logo.ico: the name starts with a drive' "$work/refused.txt" ||
  { cat "$work/refused.txt" >&2; exit 1; }

# The output rules hold on Windows too: an output name as long as the file
# system takes is written, and a folder at the output is left as it is.
longest=$(printf 'p%.0s' $(seq 251)).exe
(cd "$work" && "$here/../../scripts/wine-prefix.sh" run "$pointer" corvane-pack.exe hello.cvn -o "$longest")
cmp "$work/from-linux.exe" "$work/$longest"
mkdir "$work/folder.exe"
status=0
(cd "$work" && "$here/../../scripts/wine-prefix.sh" run "$pointer" corvane-pack.exe hello.cvn -o folder.exe \
  2>"$work/refused.txt") || status=$?
[[ $status == 1 && -d "$work/folder.exe" ]] || { echo "a folder at the output: status $status" >&2; exit 1; }
grep -q 'folder.exe is a folder, not a regular file' "$work/refused.txt" || { cat "$work/refused.txt" >&2; exit 1; }
[[ -z $(find "$work" -name '.corvane-*') ]] || { echo "a temporary file was left" >&2; exit 1; }
echo "the Windows packer made the same programs as the Linux packer, and kept the output rules"
