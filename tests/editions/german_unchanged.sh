#!/usr/bin/env bash
# The German edition whatever the locale says once VESTREL_LANG is de, and the same with it
# unset in a locale that is not English: the same picture at every wait for a key, the same
# printouts and the same words on the terminal for a whole reading. An English locale without
# VESTREL_LANG gives the English edition, and VESTREL_LANG=en does in a German locale.
#   german_unchanged.sh PROGRAM
set -euo pipefail
program="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
keys='M "Wird mein Plan gelingen?" Enter D 3 P Space d a P Esc J'

# run NAME [VARIABLE=VALUE...]: the reading in a folder of its own, the locale's variables
# and VESTREL_LANG cleared first.
run() {
  local name="$1"
  shift
  mkdir -p "$work/$name/shots" "$work/$name/print"
  (cd "$work/$name" && env -u VESTREL_LANG -u LC_ALL -u LC_MESSAGES -u LANG "$@" VESTREL_VIDEO=headless \
    VESTREL_SNAPSHOTS=shots VESTREL_PRINTER=text:print VESTREL_JOURNAL=off VESTREL_KEYS="$keys" \
    "$program" -k >out 2>/dev/null)
}
fail() {
  echo "FAIL: $*"
  exit 1
}

run unset LANG=de_DE.UTF-8
run de VESTREL_LANG=de LC_ALL=en_GB.UTF-8 LANG=en_US.UTF-8
run plain
run english_locale LC_MESSAGES=en_GB.UTF-8 LANG=de_DE.UTF-8
run en VESTREL_LANG=en LANG=de_DE.UTF-8

[[ $(ls "$work/unset/shots" | wc -l) -gt 10 ]] || fail "the reading took fewer waits than it should"
[[ $(ls "$work/unset/print" | wc -l) -eq 2 ]] || fail "the reading printed other than a card and the form"
for name in de plain; do
  diff -r "$work/unset" "$work/$name" >/dev/null || fail "the German edition differs with $name"
done
grep -q "Gott würfelt nicht" "$work/unset/out" || fail "no German farewell: $(cat "$work/unset/out")"
for name in english_locale en; do
  grep -q "God does not play dice" "$work/$name/out" || fail "$name: no English farewell"
  ! diff -q "$work/unset/print" "$work/$name/print" >/dev/null || fail "$name printed the German printouts"
done
echo "the German edition is the same with VESTREL_LANG unset and de; English where asked"
