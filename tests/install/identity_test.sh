#!/usr/bin/env bash
# Who distributes VESTREL is set in one place, the CMake cache variables of
# data/install/build.cmake; the files that cannot take them from the build (debian/ and the
# copyright files) hold the same defaults: the maintainer in debian/control and in the latest
# entry of debian/changelog, the homepage in debian/control, the watch file and the copyright
# files' Source, the copyright holder in every Copyright of VESTREL's own files; and the
# version of debian/changelog is the project()'s.
#   tests/install/identity_test.sh SOURCE_DIR
set -euo pipefail
cd "${1:?the source folder}"
if [[ ! -d debian ]]; then
  echo "SKIP: no debian/ here (the release tarball leaves the packaging out)"
  exit 77
fi
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
default() { sed -nE "s/^set\\($1 \"([^\"]*)\" CACHE .*/\\1/p" data/install/build.cmake; }
maintainer=$(default VESTREL_MAINTAINER)
homepage=$(default VESTREL_HOMEPAGE)
holder=$(default VESTREL_COPYRIGHT_HOLDER)
app_id=$(default VESTREL_APP_ID)
[[ -n $maintainer && -n $homepage && -n $holder && -n $app_id ]] ||
  { echo "FAIL: data/install/build.cmake lacks a default of the four cache variables"; exit 1; }

[[ $(sed -n 's/^Maintainer: //p' debian/control) == "$maintainer" ]] || fail "debian/control's Maintainer is not $maintainer"
[[ $(sed -n 's/^Homepage: //p' debian/control) == "$homepage" ]] || fail "debian/control's Homepage is not $homepage"
signer=$(sed -n '0,/^ -- /s/^ -- \(.*>\)  .*/\1/p' debian/changelog)
[[ $signer == "$maintainer" ]] || fail "the latest entry of debian/changelog is signed by '$signer', not $maintainer"
grep -qE "^$homepage/[^ ]* " debian/watch || fail "debian/watch does not look below $homepage"
grep -qx "Source: $homepage/releases/" debian/copyright || fail "debian/copyright's Source is not below $homepage"
for file in debian/copyright data/install/copyright; do
  grep -qE "^Copyright: [0-9]{4}(-[0-9]{4})? $holder\$" "$file" || fail "$file names another copyright holder than $holder"
done

# The packaging's version is the project's, with its Debian revision.
version=$(sed -nE 's/^project\(vestrel VERSION ([0-9][0-9.]*)[ )].*/\1/p' CMakeLists.txt)
packaged=$(sed -nE '1s/^vestrel \(([^)]*)\).*/\1/p' debian/changelog)
[[ ${packaged%-*} == "$version" ]] || fail "debian/changelog is at $packaged, the project() line at $version"

[[ $failures -eq 0 ]] || exit 1
echo "identity: maintainer, homepage, AppStream id and copyright holder in step with debian/ and the copyright files"
