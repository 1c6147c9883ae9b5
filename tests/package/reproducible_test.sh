#!/usr/bin/env bash
# Two builds of the packages from the same source give the same bytes: the source's files
# are copied into another folder and built again there, later, under another umask and
# time zone, with the same SOURCE_DATE_EPOCH; each package must equal the first build's.
#   tests/package/reproducible_test.sh PACKAGE_BUILD SOURCE_DATE_EPOCH   (after make package)
set -euo pipefail
build=$(cd "$1" && pwd)
epoch=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/elsewhere/vestrel"
# What git tracks and what it would track (not ignored), as it is in the working tree.
(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do [[ -e $file ]] && printf '%s\0' "$file"; done |
  tar --null -T - -cf -) | tar -C "$work/elsewhere/vestrel" -xf -
started=$SECONDS
(
  umask 077
  cd "$work/elsewhere/vestrel"
  TZ=Pacific/Chatham SOURCE_DATE_EPOCH=$epoch make package PACKAGE_BUILD=other-build >"$work/build.log" 2>&1
) || { tail -30 "$work/build.log"; echo "FAIL: the second build failed"; exit 1; }

failures=0
for first in "$build"/package/*.deb; do
  second=$work/elsewhere/vestrel/other-build/package/${first##*/}
  if [[ ! -f $second ]]; then
    echo "FAIL: the second build made no ${first##*/}"
    failures=$((failures + 1))
  elif ! cmp -s "$first" "$second"; then
    echo "FAIL: ${first##*/} differs between the two builds:"
    for deb in "$first" "$second"; do
      mkdir -p "$work/unpacked/${deb//\//_}"
      dpkg-deb -R "$deb" "$work/unpacked/${deb//\//_}"
    done
    diff -r "$work/unpacked/${first//\//_}" "$work/unpacked/${second//\//_}" | head -20 || true
    failures=$((failures + 1))
  fi
done
[[ $failures -eq 0 ]] || exit 1
echo "reproducible: a second build elsewhere ($((SECONDS - started)) s) gave the same bytes:" \
  "$(cd "$build/package" && sha256sum -- *.deb | awk '{printf "%s %.16s…  ", $2, $1}')"
