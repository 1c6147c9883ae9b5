#!/usr/bin/env bash
# The sources configure wherever they sit: a copy (links to the source's files and folders) in
# a folder named bench inside one named fuzz, smoke and install, names the project also gives
# folders of its own, configured with the suite. Only the configure step runs.
#   folder_name_test.sh SOURCE_FOLDER CMAKE_GENERATOR
set -euo pipefail
source_dir=$1
generator=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

copy=$work/install/smoke/fuzz/bench/vestrel
mkdir -p "$copy"
for entry in "$source_dir"/* "$source_dir"/.clang-format*; do
  [[ -e $entry ]] || continue
  name=${entry##*/}
  [[ $name == build* ]] || ln -s "$entry" "$copy/$name"
done

if ! cmake -S "$copy" -B "$work/build" -G "$generator" -DBUILD_TESTING=ON >"$work/log" 2>&1; then
  cat "$work/log"
  echo "FAIL: a copy in ${copy#"$work"/} does not configure"
  exit 1
fi
grep -q "vestrel_tests" "$work/build/CTestTestfile.cmake" "$work/build/tests/CTestTestfile.cmake" 2>/dev/null ||
  { echo "FAIL: the configured copy has no suite"; exit 1; }
echo "a copy in a folder named bench (in fuzz, smoke, install) configures with its suite"
