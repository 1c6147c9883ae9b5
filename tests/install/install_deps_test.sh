#!/usr/bin/env bash
# scripts/install-deps as a normal user on a machine without sudo: it installs nothing, names
# the missing packages, prints the apt command to run as root and ends with exit code 1; with
# sudo it installs through sudo. The machine's tools are stood in for by small scripts: id
# says a normal user, dpkg-query finds nothing installed, apt-get and sudo note their calls.
#   tests/install/install_deps_test.sh
set -euo pipefail
script=$(cd "$(dirname "$0")/../.." && pwd)/scripts/install-deps
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir "$work/bin"
for tool in bash env cat sed awk sort grep; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done
printf '#!/bin/sh\necho 1000\n' >"$work/bin/id"
printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"
printf '#!/bin/sh\necho "apt-get $*" >>"%s/calls"\n' "$work" >"$work/bin/apt-get"
chmod +x "$work/bin/"*

set +e
out=$(PATH=$work/bin "$script" format 2>&1)
status=$?
set -e
[[ $status -eq 1 ]] || fail "without sudo the exit code is $status, not 1: $out"
[[ ! -e $work/calls ]] || fail "without sudo apt-get was called: $(cat "$work/calls")"
grep -q '^install-deps: missing Debian packages (.*clang-format.*), and no sudo to install them with; as root, run$' <<<"$out" ||
  fail "no reason given: $out"
grep -qE '^  apt-get update && apt-get install -y --no-install-recommends .*\<clang-format\>' <<<"$out" ||
  fail "no apt command to run as root: $out"

printf '#!/bin/sh\necho "sudo $*" >>"%s/calls"\n' "$work" >"$work/bin/sudo"
chmod +x "$work/bin/sudo"
PATH=$work/bin "$script" format >/dev/null 2>&1 || fail "with sudo the script failed"
grep -q '^sudo apt-get install -y --no-install-recommends .*clang-format' "$work/calls" ||
  fail "with sudo the packages were not installed through it: $(cat "$work/calls" 2>/dev/null)"

[[ $failures -eq 0 ]] || exit 1
echo "install-deps: without sudo the apt command to run as root and exit code 1; with sudo through sudo"
