#!/usr/bin/env bash
# Installs the Debian packages that are missing for what is asked, and with
# --test the npm packages of the tests from their lock files; nothing when
# they are all there already.
#   ./setup.sh           what building the Linux programs and the tour need
#   ./setup.sh --all     also the cross-compilers of the Windows and the web
#                        programs, which the build uses when they are there
#   ./setup.sh --test    also everything the tests need (implies --all)
#   ./setup.sh --bench   also what the benchmarks compare against
#   ./setup.sh --fuzz    also the fuzzing compiler and its runtime
set -euo pipefail

packages=(cmake make g++ qt6-base-dev fonts-dejavu-core)
all_packages=(
  # The Windows programs are cross-built with mingw-w64, the web runner with
  # emscripten; both build their own tests from Debian's GoogleTest sources.
  g++-mingw-w64-x86-64-posix emscripten googletest
)
test_packages=(
  libgtest-dev libgmock-dev
  # The end-to-end tests run the programs under their own X server and
  # watch, type and screenshot through libX11 and the XTest extension.
  xvfb xauth xdotool x11-utils libx11-dev libxcb1-dev libxtst-dev
  # Some of them run under a window manager, beside a terminal window.
  openbox xterm
  # The editor definitions are checked with Kate's highlighter, Vim, and
  # VS Code's tokeniser under Node.js.
  libkf5syntaxhighlighting-tools vim
  # The Windows programs are tested under Wine, the web pages in Chromium.
  wine wine64 fonts-wine chromium
  # The manual page is made with help2man; the Debian package with CPack,
  # which reads the binaries' dependencies with dpkg-shlibdeps, and checked
  # with lintian, man and bash's completion.
  help2man dpkg-dev lintian man-db bash-completion
)
bench_packages=(
  tcl tk lua5.4 python3 libbenchmark-dev
  # The window benchmarks run under their own X server, time the windows
  # through libX11 and resize them with xdotool.
  xvfb libx11-dev xdotool
)
fuzz_packages=(clang libclang-rt-14-dev)

with_tests=false
for flag in "$@"; do
  case "$flag" in
    --all) packages+=("${all_packages[@]}") ;;
    --test) packages+=("${all_packages[@]}" "${test_packages[@]}"); with_tests=true ;;
    --bench) packages+=("${bench_packages[@]}") ;;
    --fuzz) packages+=("${fuzz_packages[@]}") ;;
    *) echo "usage: $0 [--all] [--test] [--bench] [--fuzz]" >&2; exit 2 ;;
  esac
done
# Node.js may come from elsewhere than Debian; Debian's is taken only where
# there is none.
if $with_tests && { ! command -v node >/dev/null || ! command -v npm >/dev/null; }; then
  packages+=(nodejs npm)
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  if [[ "$status" != installed ]]; then
    missing+=("$package")
  fi
done
if [[ ${#missing[@]} -gt 0 ]]; then
  as_root=()
  if [[ $(id -u) -ne 0 ]]; then
    as_root=(sudo)
  fi
  echo "setup: installing ${missing[*]}"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The npm packages of the editor tests and of the driver of the web tests,
# exactly as their lock files pin them, installed again only when a lock
# file has changed.
if $with_tests; then
  for npm_tests in tests/editors tests/web; do
    folder="$(dirname "$0")/$npm_tests"
    if [[ ! "$folder/node_modules/.package-lock.json" -nt "$folder/package-lock.json" ]]; then
      echo "setup: installing the npm packages of $npm_tests"
      (cd "$folder" && npm ci --no-audit --no-fund)
    fi
  done
fi
