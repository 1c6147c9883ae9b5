#!/usr/bin/env bash
# Installs into a temporary prefix and runs the installed program from another folder: it
# must find its data file in ../share/vestrel.
set -euo pipefail
build="$1"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/vestrel share/vestrel/vestrel.obj share/vestrel/FONTS.md share/applications/vestrel.desktop \
         share/icons/hicolor/scalable/apps/vestrel.svg share/man/man6/vestrel.6; do
  [[ -e "$prefix/$f" ]] || { echo "FAIL: $f was not installed"; exit 1; }
done
cd /
out=$(VESTREL_VIDEO=headless VESTREL_KEYS='Esc J' "$prefix/bin/vestrel")
[[ "$out" == *"Quorbis"* ]] || { echo "FAIL: the installed program did not run: $out"; exit 1; }
echo "installed program ran from / with its data file"
