#!/usr/bin/env bash
# The Debian packages as a user's machine gets them: vestrel (the program, for this
# architecture) and vestrel-data (the data file, for all), their control fields, together the
# same files in the same places as `make install` puts below its prefix, the program hardened
# and free of the build's paths, lintian clean at every level, the AppStream metainfo and the
# desktop entry, the version and the release's date everywhere, and a whole reading of the
# program unpacked into a temporary root, started from another folder.
#   tests/package/package_test.sh PACKAGE_BUILD   (after make package)
set -euo pipefail
build=$(cd "$1" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
[[ -n "$version" && -n "$source_dir" ]] || { echo "FAIL: no project version or source in the build's cache"; exit 1; }
deb=$build/package/vestrel_${version}_$(dpkg --print-architecture).deb
data_deb=$build/package/vestrel-data_${version}_all.deb
for package in "$deb" "$data_deb"; do
  [[ -f $package ]] || { echo "FAIL: no $(basename "$package") in $build/package"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Control fields: the version of the project() line, Debian's section for games, the
# libraries dpkg-shlibdeps found in the program, and the data of the same version.
field() { dpkg-deb -f "$1" "$2"; }
[[ $(field "$deb" Package) == vestrel ]] || fail "Package is '$(field "$deb" Package)'"
[[ $(field "$data_deb" Package) == vestrel-data ]] || fail "Package is '$(field "$data_deb" Package)'"
for package in "$deb" "$data_deb"; do
  [[ $(field "$package" Version) == "$version" ]] || fail "Version is '$(field "$package" Version)', the project's is $version"
  [[ $(field "$package" Section) == games ]] || fail "Section is '$(field "$package" Section)'"
  [[ -n $(field "$package" Description) && -n $(field "$package" Maintainer) ]] || fail "Description or Maintainer missing"
done
[[ $(field "$deb" Architecture) == "$(dpkg --print-architecture)" ]] || fail "Architecture is '$(field "$deb" Architecture)'"
[[ $(field "$data_deb" Architecture) == all ]] || fail "vestrel-data's Architecture is '$(field "$data_deb" Architecture)'"
depends=$(field "$deb" Depends | tr ',' '\n' | sed 's/^ *//')
for library in libc6 libstdc++6 libsdl2-2.0-0 libcairo2 libcups2 zlib1g; do
  grep -q -- "^$library\( \|$\)" <<<"$depends" || fail "Depends lacks $library: $(field "$deb" Depends)"
done
grep -qxF -- "vestrel-data (= $version)" <<<"$depends" || fail "Depends lacks vestrel-data (= $version): $(field "$deb" Depends)"
[[ -z $(field "$data_deb" Depends) ]] || fail "vestrel-data depends on '$(field "$data_deb" Depends)'"
[[ $(dpkg-deb -c "$data_deb" | awk '{print $6}' | grep -v '/$' | grep -v '^./usr/share/doc/vestrel-data/' | sort |
  tr '\n' ' ') == "./usr/share/games/vestrel/vestrel-en.obj ./usr/share/games/vestrel/vestrel.obj " ]] ||
  fail "vestrel-data holds more or less than the data files and their documents"

# Contents: everything below /usr, file for file what make install puts below its prefix.
cmake --install "$build" --prefix "$work/prefix" >/dev/null
(cd "$work/prefix" && find . ! -type d | sed 's|^\./||' | sort) >"$work/installed"
for package in "$deb" "$data_deb"; do dpkg-deb -c "$package"; done | awk '{print $6}' | grep -v '/$' |
  sed 's|^\./||' | sort >"$work/packaged"
if grep -v '^usr/' "$work/packaged"; then fail "the package has files outside /usr (above)"; fi
sed -i 's|^usr/||' "$work/packaged"
diff -u "$work/installed" "$work/packaged" >"$work/contents.diff" ||
  { cat "$work/contents.diff"; fail "make install and the package differ (- install, + package)"; }

dpkg-deb -x "$deb" "$work/root"
dpkg-deb -x "$data_deb" "$work/root"
usr=$work/root/usr
[[ -x $usr/games/vestrel ]] || fail "no program in /usr/games"

# Built with the distribution's hardening: the first five figures of hardening-check.
hardening-check "$usr/games/vestrel" >"$work/hardening" || true
for figure in "Position Independent Executable" "Stack protected" "Fortify Source functions" \
  "Read-only relocations" "Immediate binding"; do
  grep -q "^ $figure: yes" "$work/hardening" || fail "hardening-check: $(grep "^ $figure:" "$work/hardening" || echo "$figure missing")"
done
# No path of the build machine: the source's folder (and the build's below it) is mapped away.
if grep -rlF -- "$source_dir" "$work/root"; then fail "the files above hold the source's path $source_dir"; fi

# The version the package carries is the one of the manual pages and of the metainfo; the
# release's date, from the changelog, is the manual pages' date.
release_date=$(sed -nE "s/^## \\[${version//./\\.}\\] - ([0-9-]+)\$/\\1/p" "$source_dir/CHANGELOG.md")
for page in man/de/man6/vestrel.6.gz man/man6/vestrel.6.gz; do
  zcat "$usr/share/$page" | grep -q "^\.TH VESTREL 6 $release_date \"VESTREL $version\"" ||
    fail "the header of $page does not name version $version of $release_date: $(zcat "$usr/share/$page" | grep '^\.TH')"
done
metainfo=("$usr"/share/metainfo/*.metainfo.xml)
grep -q "<release version=\"$version\"" "${metainfo[0]}" || fail "the metainfo has no release $version"

# Every PNG icon has the size of its hicolor folder.
for icon in "$usr"/share/icons/hicolor/*x*/apps/vestrel.png; do
  size=$(basename "$(dirname "$(dirname "$icon")")")
  file "$icon" | grep -q "PNG image data, ${size%x*} x ${size#*x}," || fail "$icon is not $size: $(file -b "$icon")"
done

lintian --fail-on error,warning,info,pedantic --display-level '>=pedantic' "$deb" "$data_deb" 2>/dev/null ||
  fail "lintian reports tags (above)"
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
out=$(VESTREL_VIDEO=headless VESTREL_JOURNAL=off VESTREL_PRINTER="pdf:$work/elsewhere/prints" \
  VESTREL_KEYS='M "Wird mein Plan gelingen?" Enter 1 2 3 4 5 6 7 8 9 P D 1 Esc J' "$usr/games/vestrel" 2>&1)
status=$?
set -e
[[ $status -eq 0 ]] || fail "the unpacked program ended with $status: $out"
compgen -G "$work/elsewhere/prints/vestrel-*.pdf" >/dev/null || fail "the spread form was not printed: $out"

if [[ $failures -gt 0 ]]; then
  echo "package test: $failures failures"
  exit 1
fi
echo "package test: $(basename "$deb") and $(basename "$data_deb") pass"
