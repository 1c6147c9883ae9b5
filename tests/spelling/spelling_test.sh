#!/usr/bin/env bash
# Spelling of the program's words: hunspell over the meaning texts and the catalogue of each
# edition, English with the en_US dictionary, German with de_DE. What a dictionary does not
# know but is right stands in the edition's word list beside this script, with its reason. The
# German texts write ss for the sharp s, so a German word with ss counts as right when one of
# its forms with ß in place of an ss is.
#   spelling_test.sh SOURCE_DIR
set -euo pipefail
source "$(dirname "$0")/../fixtures/require_tools.sh"
require_tools hunspell
src="$1"
here="$(cd "$(dirname "$0")" && pwd)"
available=$(hunspell -D </dev/null 2>&1 || true)
for dictionary in en_US de_DE; do
  if ! grep -q "/$dictionary\$" <<<"$available"; then
    echo "SKIP: needs hunspell's $dictionary dictionary (hunspell-en-us, hunspell-de-de)"
    exit 77
  fi
done

# The texts of a card file: every line but comments and section marks.
meanings() { grep -hv '^[[:space:]]*[#@]' "$@"; }
# The string literals of a catalogue, without escapes, marks and placeholders.
catalogue() {
  grep -o '"\([^"\\]\|\\.\)*"' "$1" | grep -v '^"texts/' |
    sed 's/\\n/ /g; s/\\x1[89]/ /g; s/\\"/ /g; s/~//g; s/{[0-9]}/ /g; s/^"//; s/"$//'
}
# The words hunspell does not know, minus the word list (its lines without # comments).
unknown() {
  local dictionary="$1" list="$2"
  hunspell -d "$dictionary" -i utf-8 -l | sed 's/[.]$//' | sort -u |
    comm -23 - <(sed 's/#.*//; s/[[:space:]]*$//; /^$/d' "$list" | sort -u)
}
# Of German words, those that stay unknown in every form with one ss written as ß.
without_sharp_s_forms() {
  local word form i
  while read -r word; do
    local known=0
    for ((i = 0; i < ${#word} - 1; i++)); do
      [[ "${word:i:2}" == ss ]] || continue
      form="${word:0:i}ß${word:i+2}"
      if [[ -z $(hunspell -d de_DE -i utf-8 -l <<<"$form") ]]; then
        known=1
        break
      fi
      # Two of them: both written as ß.
      form="${form//ss/ß}"
      if [[ -z $(hunspell -d de_DE -i utf-8 -l <<<"$form") ]]; then
        known=1
        break
      fi
    done
    ((known)) || echo "$word"
  done
}

status=0
english=$({ meanings "$src"/data/meanings/en/card*.txt; catalogue "$src/texts/catalogue_en.cpp"; } |
  unknown en_US "$here/words-en.txt")
german=$({ meanings "$src"/data/meanings/card*.txt; catalogue "$src/texts/catalogue_de.cpp"; } |
  unknown de_DE "$here/words-de.txt" | without_sharp_s_forms)
if [[ -n "$english" ]]; then
  echo "FAIL: English words hunspell (en_US) does not know and tests/spelling/words-en.txt does not list:"
  echo "$english"
  status=1
fi
if [[ -n "$german" ]]; then
  echo "FAIL: German words hunspell (de_DE) does not know and tests/spelling/words-de.txt does not list:"
  echo "$german"
  status=1
fi
((status)) || echo "every English and German word is known or listed"
exit $status
