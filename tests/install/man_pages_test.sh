#!/usr/bin/env bash
# The German and the English manual page are complete and in step: every setting of the
# settings tables of the README and docs/ (a table headed "| variable | meaning |") is
# described in both, and nothing else is; both describe the same keys, as many entries in each
# of the same sections; and both give every exit code, the English page worded as the README
# words the run-time errors.
#   tests/install/man_pages_test.sh SOURCE_DIR GERMAN_PAGE ENGLISH_PAGE
set -euo pipefail
source_dir=${1:?the source folder}
german=${2:?the German page}
english=${3:?the English page}
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

shopt -s nullglob
documents=("$source_dir/README.md" "$source_dir"/docs/*.md)
# The settings: the first column of every settings table.
settings=$(cat "${documents[@]}" |
  awk '/^\| variable \| meaning \|$/ { table = 1; next } table && !/^\|/ { table = 0 }
       table { print }' | sed -nE 's/^\| `(VESTREL_[A-Z_]+)` \|.*/\1/p' | sort -u)
[[ $(wc -l <<<"$settings") -ge 7 ]] || fail "the README's settings tables name only: $settings"
# section PAGE NAME: the lines of one .SH section.
section() { awk -v name="$2" '/^\.SH / { on = ($0 == ".SH " name || $0 == ".SH \"" name "\"") ; next } on' "$1"; }
for page in "$german:UMGEBUNG" "$english:ENVIRONMENT"; do
  file=${page%:*}
  described=$(section "$file" "${page##*:}" | sed -n 's/^\.B \(VESTREL_[A-Z_]*\)$/\1/p' | sort -u)
  missing=$(comm -23 <(echo "$settings") <(echo "$described"))
  extra=$(comm -13 <(echo "$settings") <(echo "$described"))
  [[ -z $missing ]] || fail "$(basename "$file") ($page) lacks the settings:" $missing
  [[ -z $extra ]] || fail "$(basename "$file") describes settings the README does not name:" $extra
done

# The keys: per subsection of the keys section, the number of entries.
keys() { section "$1" "$2" | awk '/^\.SS / { if (n) print count; n++; count = 0 } /^\.TP$/ { count++ } END { print count }' | paste -sd' '; }
german_keys=$(keys "$german" TASTEN)
english_keys=$(keys "$english" KEYS)
[[ -n $german_keys && $german_keys == "$english_keys" ]] ||
  fail "the keys differ: entries per screen German '$german_keys', English '$english_keys'"

# The exit codes, and the run-time errors as the README words them.
errors=("2 file not found" "5 file access denied" "100 read past the end of the data file"
  "160 printer write failed" "203 out of memory" "213 index outside its table" "215 arithmetic overflow")
joined() { section "$1" "$2" | sed -E 's/^\.[A-Z]+ ?//' | tr '\n' ' ' | tr -s ' '; }
readme=$(cat "${documents[@]}" | tr '\n' ' ' | tr -s ' ')
english_exit=$(joined "$english" "EXIT STATUS")
german_exit=$(joined "$german" "RÜCKGABEWERT")
for error in "${errors[@]}"; do
  [[ $readme == *"$error"* ]] || fail "the README no longer words the error as '$error' (update this test)"
  [[ $english_exit == *"$error"* ]] || fail "the English page does not word the error as '$error'"
  [[ $german_exit == *" ${error%% *} "* ]] || fail "the German page lacks the exit code ${error%% *}"
done
for code in 0 1 3; do
  for exit_text in "$english_exit" "$german_exit"; do
    [[ " $exit_text" == *" $code "* || " $exit_text" == *" $code,"* ]] || fail "a page lacks the exit code $code"
  done
done

[[ $failures -eq 0 ]] || exit 1
echo "man pages: $(wc -l <<<"$settings") settings in both, the same keys ($german_keys), every exit code"
