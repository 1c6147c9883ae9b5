#!/usr/bin/env bash
# The sdl backend in a real X server: the window shows the drawn frame (scaled), and keys
# sent with xdotool arrive as DOS key codes.
set -euo pipefail
source "$(dirname "$0")/../fixtures/require_tools.sh"
source "$(dirname "$0")/xdotool_utf8.sh"
require_tools Xvfb xdotool import convert
probe="$1"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

source "$(dirname "$0")/private_xvfb.sh"
start_private_xvfb "$work"

mkfifo "$work/out"
SDL_AUDIODRIVER=dummy "$probe" >"$work/out" 2>"$work/err" &
probe_pid=$!
exec 3<"$work/out"
read -r -t 20 line <&3 || { echo "probe did not start"; cat "$work/err"; exit 1; }
[[ "$line" == "ready" ]] || { echo "unexpected: $line"; exit 1; }

window=$(timeout 20 xdotool search --sync --name '^VESTREL$' | head -1) || true
[[ -n "$window" ]] || { echo "FAIL: no window"; exit 1; }
xdotool windowfocus --sync "$window" 2>/dev/null || true
# At twice the size on a 1280x1024 screen the 100x50 green bar covers 200x100 pixels, and the
# red background fills the rest of the 1280x960 window but for the bar and the frame. A busy
# machine may take a moment to map and draw the window: look again for up to ten seconds.
for _ in $(seq 50); do
  sleep 0.2
  import -window root "$work/shot.png" 2>/dev/null || continue
  green=$(convert "$work/shot.png" -fill black +opaque '#00FF00' -fill white -opaque '#00FF00' \
    -format '%[fx:int(mean*w*h+0.5)]' info:)
  red_ok=$(convert "$work/shot.png" -fill black +opaque '#FF0000' -fill white -opaque '#FF0000' \
    -format '%[fx:mean*w*h > 1150000 ? 1 : 0]' info:)
  [[ "$green" -eq 20000 && "$red_ok" -eq 1 ]] && break
done
echo "green pixels: ${green:-none}, red background present: ${red_ok:-0}"
[[ "${green:-0}" -eq 20000 ]] || { echo "FAIL: the green bar is not on the screen at twice its size"; exit 1; }
[[ "${red_ok:-0}" -eq 1 ]] || { echo "FAIL: the red background is missing"; exit 1; }

xdotool type --delay 50 'a'
xdotool key --delay 50 Up Down Left Right
xdotool type --delay 50 'ä'
xdotool key ctrl+y Escape
expected=(97 0 72 0 80 0 75 0 77 132 25 27)
for want in "${expected[@]}"; do
  read -r -t 10 got <&3 || { echo "FAIL: no key code arrived (wanted $want)"; exit 1; }
  [[ "$got" == "$want" ]] || { echo "FAIL: key code $got, wanted $want"; exit 1; }
done
wait "$probe_pid" || { echo "FAIL: the probe did not end cleanly"; cat "$work/err"; exit 1; }
echo "sdl smoke test passed"
