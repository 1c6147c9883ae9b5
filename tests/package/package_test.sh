#!/usr/bin/env bash
# The Debian package as a user's machine gets it: its control fields, the same files in the
# same places as `make install` puts below its prefix, lintian, the AppStream metainfo and the
# desktop entry, the version everywhere, and a whole reading of the program unpacked into a
# temporary root, started from another folder.
#   tests/package/package_test.sh BUILD_FOLDER   (after make package)
set -euo pipefail
build=$(cd "$1" && pwd)
debs=("$build"/package/vestrel_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "FAIL: expected one package in $build/package"; exit 1; }
deb=${debs[0]}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[[ -n "$version" ]] || { echo "FAIL: no project version in the build's cache"; exit 1; }

# Control fields: the version of the project() line, Debian's section for games, and the
# libraries dpkg-shlibdeps found in the program.
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == vestrel ]] || fail "Package is '$(field Package)'"
[[ $(field Version) == "$version" ]] || fail "Version is '$(field Version)', the project's is $version"
[[ $(field Architecture) == "$(dpkg --print-architecture)" ]] || fail "Architecture is '$(field Architecture)'"
[[ $(field Section) == games ]] || fail "Section is '$(field Section)'"
depends=$(field Depends | tr ',' '\n' | awk '{print $1}')
for library in libc6 libstdc++6 libsdl2-2.0-0 libcairo2 libcups2 zlib1g; do
  grep -qx -- "$library" <<<"$depends" || fail "Depends lacks $library: $(field Depends)"
done
[[ -n $(field Description) && -n $(field Maintainer) ]] || fail "Description or Maintainer missing"

# Contents: everything below /usr, file for file what make install puts below its prefix.
cmake --install "$build" --prefix "$work/prefix" >/dev/null
(cd "$work/prefix" && find . ! -type d | sed 's|^\./||' | sort) >"$work/installed"
dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sed 's|^\./||' | sort >"$work/packaged"
if grep -v '^usr/' "$work/packaged"; then fail "the package has files outside /usr (above)"; fi
sed -i 's|^usr/||' "$work/packaged"
diff -u "$work/installed" "$work/packaged" >"$work/contents.diff" ||
  { cat "$work/contents.diff"; fail "make install and the package differ (- install, + package)"; }

dpkg-deb -x "$deb" "$work/root"
usr=$work/root/usr
[[ -x $usr/games/vestrel ]] || fail "no program in /usr/games"

# The version the package carries is the one of the manual page and of the metainfo.
zcat "$usr/share/man/man6/vestrel.6.gz" | grep -q "^\.TH VESTREL 6 .*\"VESTREL $version\"" ||
  fail "the manual page's header does not name version $version"
metainfo=("$usr"/share/metainfo/*.metainfo.xml)
grep -q "<release version=\"$version\"" "${metainfo[0]}" || fail "the metainfo has no release $version"

# Every PNG icon has the size of its hicolor folder.
for icon in "$usr"/share/icons/hicolor/*x*/apps/vestrel.png; do
  size=$(basename "$(dirname "$(dirname "$icon")")")
  file "$icon" | grep -q "PNG image data, ${size%x*} x ${size#*x}," || fail "$icon is not $size: $(file -b "$icon")"
done

lintian --fail-on error "$deb" 2>/dev/null || fail "lintian reports errors (above)"
appstreamcli validate --no-net "${metainfo[@]}" >"$work/appstream.log" ||
  { cat "$work/appstream.log"; fail "appstreamcli validate"; }
desktop-file-validate "$usr/share/applications/vestrel.desktop" || fail "desktop-file-validate (above)"
# The menu starts the packaged program by its path.
command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$usr/share/applications/vestrel.desktop")
[[ $command == /* && -x $work/root$command ]] || fail "the desktop entry starts '$command', not the packaged program"

# A whole reading with the unpacked program, from a folder without a data file: the question,
# the cards laid one by one, the spread form printed to PDF, the card of position 1 and its
# meaning, then the quit dialog.
mkdir -p "$work/elsewhere/prints"
cd "$work/elsewhere"
set +e
out=$(VESTREL_VIDEO=headless VESTREL_PRINTER="pdf:$work/elsewhere/prints" \
  VESTREL_KEYS='M "Wird mein Plan gelingen?" Enter 1 2 3 4 5 6 7 8 9 P D 1 Esc J' "$usr/games/vestrel" 2>&1)
status=$?
set -e
[[ $status -eq 0 ]] || fail "the unpacked program ended with $status: $out"
compgen -G "$work/elsewhere/prints/vestrel-*.pdf" >/dev/null || fail "the spread form was not printed: $out"

if [[ $failures -gt 0 ]]; then
  echo "package test: $failures failures"
  exit 1
fi
echo "package test: $(basename "$deb") passes"
