#!/usr/bin/env bash
# The suite on a build daemon without X and without mandoc: the tests that need Xvfb, xdotool,
# mandoc or pdftotext run with a PATH that hides those tools (every other program on PATH stays
# reachable), and ctest must report each of them skipped, none failed, with a line that names
# the missing tool. ctest runs them from a folder of its own, so this run leaves the build's
# test logs alone.
#   without_tools.sh BUILD_FOLDER CTEST
set -euo pipefail
build=$1
ctest=$2
hidden=(Xvfb xdotool mandoc pdftotext)
tests='^(sdl_window_|man_page_lint$|PdfPrinter\.(TheFormComesBack|EveryPrintoutIsAFile|AFullPage))'
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# PATH's programs but the hidden ones, as links in one folder; the first of a name wins.
mkdir "$work/bin"
IFS=: read -r -a folders <<<"$PATH"
for folder in "${folders[@]}"; do
  for program in "$folder"/*; do
    name=${program##*/}
    [[ -x $program && ! -d $program && ! -e $work/bin/$name ]] || continue
    [[ " ${hidden[*]} " == *" $name "* ]] || ln -s "$program" "$work/bin/$name"
  done
done

mkdir "$work/run"
echo "include(\"$build/tests/CTestTestfile.cmake\")" >"$work/run/CTestTestfile.cmake"
set +e
PATH=$work/bin "$ctest" --test-dir "$work/run" -R "$tests" -V >"$work/log" 2>&1
status=$?
set -e

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
[[ $status -eq 0 ]] || fail "ctest ended with $status"
ran=$(grep -cE '^ *[0-9]+/[0-9]+ Test +#[0-9]+: ' "$work/log" || true)
skipped=$(grep -cE '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .*Skipped' "$work/log" || true)
[[ $ran -gt 0 ]] || fail "no test matched $tests"
[[ $skipped -eq $ran ]] || fail "$skipped of $ran tests were skipped"
# Each test's output (ctest -V prefixes it with the test's number) names what it misses.
while read -r number name; do
  grep -qE "^$number: .*needs [^,]*($(IFS='|'; echo "${hidden[*]}"))[^,]*, not found on PATH" "$work/log" ||
    fail "$name does not say which tool it misses"
done < <(sed -nE 's/^ *[0-9]+\/[0-9]+ Test +#([0-9]+): ([^ ]+) .*/\1 \2/p' "$work/log")
if [[ $failures -gt 0 ]]; then
  cat "$work/log"
  exit 1
fi
sed -nE 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) .*Skipped.*/skipped: \1/p' "$work/log"
echo "without ${hidden[*]}: $ran tests skipped, each with its reason"
