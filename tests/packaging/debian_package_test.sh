#!/usr/bin/env bash
# The Debian package as a user meets it: CPack makes it from the build,
# lintian finds no error in it, and unpacked into a temporary root it holds
# the README beside the guide, a manual page that man shows (its files name
# every runner) and a bash completion that completes the
# packer's options and the .cvn scripts. The unpacked root stays for the
# test that packs and runs a program with the packer found there.
#   tests/packaging/debian_package_test.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$1
out=$2

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

rm -rf "$out"
mkdir -p "$out"
cpack -G DEB -B "$out" --config "$build/CPackConfig.cmake" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log"; fail "cpack could not make the package"; }
debs=("$out"/corvane_*.deb)
deb=${debs[0]}
[[ -f $deb ]] || fail "cpack made no corvane_*.deb in $out"

# Every tag is shown; only errors fail the package.
lintian --fail-on error --display-info "$deb" || fail "lintian found errors in $deb"

root=$out/root
dpkg -x "$deb" "$root"

page=$root/usr/share/man/man1/corvane-pack.1.gz
shown=$(MANWIDTH=80 man --warnings -l "$page" 2>"$out/man.log")
[[ ! -s $out/man.log ]] || fail "man warns about the manual page: $(cat "$out/man.log")"
for expected in "corvane-pack - make a runnable program from a Corvane script" \
                "--check" "--trace" "lib/corvane/corvane" "lib/corvane/corvane.exe" "lib/corvane/corvane-web.js" \
                "share/doc/corvane/README.md" "--target SYSTEM" "web" \
                "corvane-pack $(dpkg-deb -f "$deb" Version)"; do
  grep -qF -- "$expected" <<<"$shown" || fail "the manual page does not show \"$expected\""
done

# The README, which holds the run-time errors, lies beside the guide.
for doc in GUIDE.md README.md; do
  [[ -f $root/usr/share/doc/corvane/$doc ]] || fail "the package holds no /usr/share/doc/corvane/$doc"
done

# Each option that --help lists stands as an option of its own in the page,
# its text beside or below it.
options=$("$root/usr/bin/corvane-pack" --help | grep -oE '^  -[-a-z]+(, --[a-z]+)?( [A-Z]+(=[A-Z]+)?)?' | sed 's/^  //')
[[ -n $options ]] || fail "corvane-pack --help lists no options"
while read -r option; do
  grep -qE "^ {7}$option( {2}|$)" <<<"$shown" || fail "the manual page shows no option \"$option\""
done <<<"$options"

# The editors find the definitions where the package puts them: Kate's
# highlighter in the data folders, Vim in /usr/share/vim/vimfiles, which
# Debian's Vim has in its runtime path.
# The list is read whole: grep -q would stop reading it, and the highlighter
# dying of the broken pipe would fail the test.
kate_lists=$(XDG_DATA_DIRS="$root/usr/share" kate-syntax-highlighter --list)
grep -qx "Corvane" <<<"$kate_lists" ||
  fail "kate-syntax-highlighter does not find the Corvane definition in the package"
vim_says=$(vim -Es -N -u NONE -i NONE --cmd "set runtimepath^=$root/usr/share/vim/vimfiles" \
  -c 'filetype plugin on' -c 'syntax on' -c "edit $out/hello.cvn" \
  -c 'call writefile([&filetype, b:current_syntax, &makeprg], "/dev/stdout")' -c 'qall!')
[[ $vim_says == $'corvane\ncorvane\ncorvane-pack --check %:S' ]] ||
  fail "Vim with the package's files takes a .cvn file so: $vim_says"

# The completion as bash-completion loads it by the command's name from the
# package's share folder, with the package's packer on the PATH, asked in a
# folder of scripts and other files.
scripts=$out/scripts
mkdir -p "$scripts/more"
touch "$scripts/hello.cvn" "$scripts/tour.cvn" "$scripts/notes.txt" "$scripts/sky.png"
completions=$(cd "$scripts" && PATH="$root/usr/bin:$PATH" XDG_DATA_DIRS="$root/usr/share" bash -c '
  source /usr/share/bash-completion/bash_completion
  __load_completion corvane-pack
  complete -p corvane-pack
  # Completes the last word of a command line, as bash does at a Tab.
  complete_line() {
    COMP_LINE=$1
    COMP_POINT=${#COMP_LINE}
    # bash makes "=" a word of its own.
    read -ra COMP_WORDS <<<"${COMP_LINE//=/ = }"
    [[ $COMP_LINE == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _corvane_pack corvane-pack "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    echo "$COMP_LINE|$(printf "%s\n" "${COMPREPLY[@]}" | sort | xargs)"
  }
  complete_line "corvane-pack --"
  complete_line "corvane-pack --ch"
  complete_line "corvane-pack "
  complete_line "corvane-pack t"
  complete_line "corvane-pack hello.cvn -o "
  complete_line "corvane-pack hello.cvn --add s"
  complete_line "corvane-pack hello.cvn --add sky.png=m"
  complete_line "corvane-pack hello.cvn --add sky.png="
  complete_line "corvane-pack --list "
  complete_line "corvane-pack hello.cvn --target "
  complete_line "corvane-pack hello.cvn --target w"
  complete_line "corvane-pack --trace hello.cvn --steps "
')

expect_completion() {
  grep -qxF -- "$1" <<<"$completions" || fail "bash completes \"${1%%|*}\" otherwise: $completions"
}
expect_completion "complete -F _corvane_pack corvane-pack"
options=$(grep -F "corvane-pack --|" <<<"$completions")
for option in --check --trace --strict --raw --runner --help; do
  grep -qw -- "$option" <<<"${options#*|}" || fail "bash does not complete the option $option: $options"
done
expect_completion "corvane-pack --ch|--check"
expect_completion "corvane-pack |hello.cvn more tour.cvn"
expect_completion "corvane-pack t|tour.cvn"
expect_completion "corvane-pack hello.cvn -o |hello.cvn more notes.txt sky.png tour.cvn"
# A packed file and a program are files of any name; a target is a word.
expect_completion "corvane-pack hello.cvn --add s|sky.png"
expect_completion "corvane-pack hello.cvn --add sky.png=m|more"
expect_completion "corvane-pack hello.cvn --add sky.png=|hello.cvn more notes.txt sky.png tour.cvn"
expect_completion "corvane-pack --list |hello.cvn more notes.txt sky.png tour.cvn"
expect_completion "corvane-pack hello.cvn --target |linux web windows"
expect_completion "corvane-pack hello.cvn --target w|web windows"
expect_completion "corvane-pack --trace hello.cvn --steps |"
echo "the package is lintian-clean of errors, and its manual page and bash completion work"
