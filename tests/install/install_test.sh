#!/usr/bin/env bash
# Installs into a temporary prefix and runs the installed program from another folder: it
# must find its data file in ../share/games/vestrel. What only the Debian package carries
# (lintian's overrides, the Debian changelog) a plain installation leaves out.
set -euo pipefail
build="$1"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in games/vestrel share/games/vestrel/vestrel.obj share/games/vestrel/vestrel-en.obj share/doc/vestrel/FONTS.md share/applications/vestrel.desktop \
         share/icons/hicolor/scalable/apps/vestrel.svg share/man/man6/vestrel.6.gz share/man/de/man6/vestrel.6.gz; do
  [[ -e "$prefix/$f" ]] || { echo "FAIL: $f was not installed"; exit 1; }
done
for f in share/lintian share/doc/vestrel/changelog.gz share/doc/vestrel-data/changelog.gz; do
  [[ ! -e "$prefix/$f" ]] || { echo "FAIL: $f was installed, which only the Debian package carries"; exit 1; }
done
cd /
out=$(VESTREL_VIDEO=headless VESTREL_KEYS='Esc J' "$prefix/games/vestrel")
[[ "$out" == *"Quorbis"* ]] || { echo "FAIL: the installed program did not run: $out"; exit 1; }
out=$(VESTREL_LANG=en VESTREL_VIDEO=headless VESTREL_KEYS='D Esc J' "$prefix/games/vestrel")
[[ "$out" == *"God does not play dice"* ]] || { echo "FAIL: the installed English edition did not run: $out"; exit 1; }
echo "installed program ran from / with its data files, in German and in English"
