#!/usr/bin/env bash
# The zip for Windows users, unzipped as a user unzips it, holds the packer,
# the runner, the guide, the licence and every example; its packer, run
# under Wine in that folder, makes a program of an example with the runner
# beside it, named as the script is; with "web", the zip also holds the web
# runner, and its packer makes a page of the example with it.
#   windows_zip_test.sh WINE_PREFIX_POINTER ZIP SOURCE_DIR [web]
set -euo pipefail
pointer=$1 zip=$2 source=$3 web=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

name=$(basename "$zip" .zip)
(cd "$work" && cmake -E tar xf "$zip")
expected=$( (printf '%s\n' GUIDE.md LICENSE.txt corvane-pack.exe corvane.exe
             [[ -z $web ]] || echo corvane-web.js
             cd "$source" && find examples -type f) | sort)
held=$(cd "$work/$name" && find . -type f | sed 's|^\./||' | sort)
[[ $held == "$expected" ]] || fail "the zip holds
$held
and not
$expected"

folder=$work/$name
(cd "$folder" && "$source/scripts/wine-prefix.sh" run "$pointer" corvane-pack.exe 'examples\hello.cvn') ||
  fail "the unzipped corvane-pack.exe could not pack examples\\hello.cvn"
cmp "$folder/hello.exe" <(cat "$folder/corvane.exe"; printf '|*CVR*|'; sed 's/$/\r/' "$folder/examples/hello.cvn") ||
  fail "hello.exe is not the runner, the marker and the script"
echo "the unzipped packer made hello.exe of the example"
if [[ -n $web ]]; then
  (cd "$folder" && "$source/scripts/wine-prefix.sh" run "$pointer" corvane-pack.exe --target web 'examples\hello.cvn') ||
    fail "the unzipped corvane-pack.exe could not make a page of examples\\hello.cvn"
  grep -q '<script id="corvane-program"' "$folder/hello.html" || fail "hello.html is no web program"
  echo "the unzipped packer made hello.html of the example"
fi
