#!/usr/bin/env bash
# The release tarball: made twice, under other umasks and time zones, it has the same bytes,
# and it holds every file of the last commit, below vestrel-VERSION/, and nothing else but for
# the Debian packaging (debian/, which the source package adds to it).
#   tests/package/dist_test.sh
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
if ! git -C "$source_dir" rev-parse -q --verify HEAD >/dev/null 2>&1; then
  echo "dist: skipped, the source is not a git checkout (a release tarball is made from one)"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
first=$(umask 022 && TZ=UTC "$source_dir/scripts/make-dist" "$work/first" 2>/dev/null)
second=$(umask 077 && TZ=Pacific/Chatham "$source_dir/scripts/make-dist" "$work/second" 2>/dev/null)
cmp -s "$first" "$second" || { echo "FAIL: two tarballs of the same commit differ"; exit 1; }
name=$(basename "$first" .tar.xz)
tar -tJf "$first" | grep -v '/$' | sed "s|^$name/||" | sort >"$work/archived"
git -C "$source_dir" ls-tree -r --name-only HEAD | grep -v '^debian/' | sort >"$work/committed"
diff -u "$work/committed" "$work/archived" >"$work/difference" ||
  { cat "$work/difference"; echo "FAIL: the tarball and the last commit hold other files (- commit, + tarball)"; exit 1; }
echo "dist: $(basename "$first"), $(wc -l <"$work/archived") files, the same bytes twice ($(stat -c %s "$first") bytes)"
