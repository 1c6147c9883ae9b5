#!/usr/bin/env bash
# The sdl backend in a real X server: the window shows the drawn frame (scaled), and keys
# sent with xdotool arrive as DOS key codes.
set -euo pipefail
probe="$1"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

display=""
for n in $(seq 91 140); do
  if [[ ! -e /tmp/.X$n-lock && ! -e /tmp/.X11-unix/X$n ]]; then display=":$n"; break; fi
done
[[ -n "$display" ]] || { echo "no free X display number"; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done 2>/dev/null || true
sleep 0.5

mkfifo "$work/out"
SDL_AUDIODRIVER=dummy "$probe" >"$work/out" 2>"$work/err" &
probe_pid=$!
exec 3<"$work/out"
read -r -t 20 line <&3 || { echo "probe did not start"; cat "$work/err"; exit 1; }
[[ "$line" == "ready" ]] || { echo "unexpected: $line"; exit 1; }
sleep 0.5

window=$(xdotool search --sync --name '^VESTREL$' | head -1)
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 0.3
import -window root "$work/shot.png"
# At twice the size on a 1280x1024 screen: the 100x50 green bar covers 200x100 pixels.
green=$(convert "$work/shot.png" -fill black +opaque '#00FF00' -fill white -opaque '#00FF00' \
  -format '%[fx:int(mean*w*h+0.5)]' info:)
# The red background fills the rest of the 1280x960 window but for the bar and the frame.
red_ok=$(convert "$work/shot.png" -fill black +opaque '#FF0000' -fill white -opaque '#FF0000' \
  -format '%[fx:mean*w*h > 1150000 ? 1 : 0]' info:)
echo "green pixels: $green, red background present: $red_ok"
[[ "$green" -eq 20000 ]] || { echo "FAIL: the green bar is not on the screen at twice its size"; exit 1; }
[[ "$red_ok" -eq 1 ]] || { echo "FAIL: the red background is missing"; exit 1; }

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
