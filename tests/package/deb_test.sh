#!/usr/bin/env bash
# The Debian source package as a distribution takes it: built twice in a clean bookworm
# chroot with the same bytes (scripts/build-deb --twice), lintian clean on the .changes at
# every level, the program hardened as hardening-check asks (but for the control-flow check,
# which no program linked against bookworm's C library can pass: README), and the
# autopkgtest of debian/tests passing in a fresh minimal chroot that gets only what the
# packages depend on. Skipped, with the reason, where no chroot can be made.
#   tests/package/deb_test.sh OUTPUT_FOLDER
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
out=$(mkdir -p "${1:?an output folder}" && cd "$1" && pwd)

set +e
tarballs=$(VESTREL_DEB_CHROOTS_ONLY=1 "$source_dir/scripts/build-deb" "$out")
status=$?
set -e
if [[ $status -eq 77 ]]; then
  echo "deb: skipped (above)"
  exit 0
fi
[[ $status -eq 0 ]] || exit "$status"
test_tarball=$(tail -1 <<<"$tarballs")
"$source_dir/scripts/build-deb" --twice "$out"

work=$(mktemp -d /var/tmp/vestrel-deb-test.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
changes=("$out"/vestrel_*.changes)

lintian --fail-on error,warning,info,pedantic,experimental -EvIL +pedantic "${changes[0]}" 2>"$work/lintian.err" ||
  { cat "$work/lintian.err"; fail "lintian reports tags (above)"; }

# The same two packages as make package's: the program and everything else in vestrel, for
# this architecture, depending on the data of the same version; the data file alone (and its
# documents) in vestrel-data, for all, with the English edition's meanings beside it.
debs=("$out"/vestrel_*_"$(dpkg --print-architecture)".deb)
data_debs=("$out"/vestrel-data_*_all.deb)
dpkg-deb -x "${debs[0]}" "$work/unpacked"
for file in usr/games/vestrel usr/share/applications/vestrel.desktop usr/share/man/man6/vestrel.6.gz \
  usr/share/man/de/man6/vestrel.6.gz usr/share/icons/hicolor/scalable/apps/vestrel.svg \
  usr/share/icons/hicolor/256x256/apps/vestrel.png usr/share/doc/vestrel/copyright; do
  [[ -e $work/unpacked/$file ]] || fail "vestrel lacks /$file"
done
compgen -G "$work/unpacked/usr/share/metainfo/*.metainfo.xml" >/dev/null || fail "vestrel lacks the metainfo"
version=$(dpkg-deb -f "${debs[0]}" Version)
dpkg-deb -f "${debs[0]}" Depends | tr ',' '\n' | sed 's/^ *//' | grep -qxF "vestrel-data (= $version)" ||
  fail "vestrel does not depend on vestrel-data (= $version): $(dpkg-deb -f "${debs[0]}" Depends)"
[[ $(dpkg-deb -c "${data_debs[0]}" | awk '{print $6}' | grep -v '/$' |
  grep -v -e '^./usr/share/doc/vestrel-data/' -e '^./usr/share/lintian/overrides/vestrel-data$' | sort | tr '\n' ' ') == \
  "./usr/share/games/vestrel/vestrel-en.obj ./usr/share/games/vestrel/vestrel.obj " ]] ||
  fail "vestrel-data holds more or less than the data files, their documents and its lintian overrides"
hardening-check --nocfprotection "$work/unpacked/usr/games/vestrel" || fail "hardening-check (above)"

mkdir "$work/testbed"
tar -C "$work/testbed" --zstd -xf "$test_tarball"
unshare --mount --fork sh -c 'mount -t proc proc "$1/proc" && mount --rbind /dev "$1/dev" &&
  autopkgtest -U "$2" -- chroot "$1"' autopkgtest "$work/testbed" "${changes[0]}" >"$work/autopkgtest.log" 2>&1 ||
  { grep -v '^(Reading database' "$work/autopkgtest.log" | tail -40; fail "the autopkgtest (above)"; }
grep -q '^reading  *PASS' "$work/autopkgtest.log" || fail "the autopkgtest ran no reading test"

if [[ $failures -gt 0 ]]; then
  echo "deb: $failures failures"
  exit 1
fi
echo "deb: $(basename "${changes[0]}"): the same bytes twice, lintian clean, hardened, the autopkgtest passes"
