#!/usr/bin/env bash
# Typing the question in the real window under Xvfb, with xdotool: on a German keyboard the
# characters of AltGr (ISO_Level3_Shift), umlauts and ß reach the question; on a US keyboard
# so do the characters typed while Right Alt is held. Chords with Left Alt or Ctrl type
# nothing. xdotool maps a character its layout lacks onto a spare key for the moment of the
# press, so every key is pressed long.
#   sdl_keyboard.sh SDL_QUESTION_PROBE
set -euo pipefail
source "$(dirname "$0")/../fixtures/require_tools.sh"
source "$(dirname "$0")/xdotool_utf8.sh"
require_tools Xvfb xdotool setxkbmap
probe="$1"
work=$(mktemp -d)
finish() {
  kill $(jobs -p) 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT

source "$(dirname "$0")/private_xvfb.sh"
# -noreset: the layout setxkbmap sets outlives the client that set it.
start_private_xvfb "$work" -noreset

# Types into the question dialog with the layout, then Enter; the question must be expected.
#   session LAYOUT EXPECTED XDOTOOL-COMMAND...
session() {
  local layout=$1 expected=$2
  shift 2
  setxkbmap "$layout"
  setxkbmap -query | grep -q "^layout: *$layout\$" || { echo "FAIL: setxkbmap did not set $layout"; exit 1; }
  rm -f "$work/out"
  mkfifo "$work/out"
  SDL_AUDIODRIVER=dummy "$probe" >"$work/out" 2>"$work/err" &
  local probe_pid=$!
  exec 3<"$work/out"
  local line
  read -r -t 20 line <&3 || { echo "FAIL: the probe did not start"; cat "$work/err"; exit 1; }
  [[ "$line" == "ready" ]] || { echo "FAIL: unexpected: $line"; exit 1; }
  local window
  window=$(xdotool search --sync --name '^VESTREL$' | head -1)
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  sleep 0.3
  "$@"
  xdotool key --delay 300 Return
  IFS= read -r -t 20 line <&3 || { echo "FAIL: no question came back ($layout)"; cat "$work/err"; exit 1; }
  exec 3<&-
  wait "$probe_pid" || { echo "FAIL: the probe did not end cleanly"; cat "$work/err"; exit 1; }
  if [[ "$line" != "$expected" ]]; then
    echo "FAIL ($layout): the question is \"$line\", wanted \"$expected\""
    exit 1
  fi
  echo "ok ($layout): $line"
}

held() {
  local modifier=$1 text=$2
  xdotool keydown "$modifier"
  xdotool type --delay 300 "$text"
  xdotool keyup "$modifier"
}

german() {
  xdotool type --delay 300 'Wär ich groß'
  held ISO_Level3_Shift ' @\{}[]~|µ'
  held Alt_L 'x'    # a chord of Left Alt: no text
  held ctrl 'b'     # a chord of Ctrl: a control code, which the question does not take
}
session de 'Wär ich groß @\{}[]~|µ' german

# Right Alt by its key code: the key sym Alt_R makes xdotool press Left Alt as well.
us() {
  xdotool type --delay 300 'Mail'
  held 108 ' @\{}[]~|'
}
session us 'Mail @\{}[]~|' us
echo "sdl keyboard test passed"
