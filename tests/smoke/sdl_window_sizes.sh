#!/usr/bin/env bash
# The window never cuts the picture: under a private Xvfb, first without a window manager and
# then with one (openbox), the window is made smaller, wider and larger than the picture and
# switched to full screen and back with Alt+Enter. Each time the probe's known frame (a red
# 640x480 picture with a 100x50 green bar in its middle) must show whole and centred: scaled
# by the largest whole factor that fits when it fills at least 90 % of the window's width or
# height, else by the largest fraction that fits, with black bars around it. The window manager keeps the window at 640x480 at
# least.
#   sdl_window_sizes.sh PROBE
set -euo pipefail
source "$(dirname "$0")/../fixtures/require_tools.sh"
require_tools Xvfb xdotool openbox import convert
probe="$1"
here=$PWD
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

source "$(dirname "$0")/private_xvfb.sh"
start_private_xvfb "$work"

mkfifo "$work/out"
SDL_AUDIODRIVER=dummy "$probe" >"$work/out" 2>"$work/err" &
probe_pid=$!
exec 3<"$work/out"
read -r -t 20 line <&3 || { echo "FAIL: the probe did not start"; cat "$work/err"; exit 1; }
window=$(timeout 20 xdotool search --sync --name '^VESTREL$' | head -1) || true
[[ -n "$window" ]] || { echo "FAIL: no window"; exit 1; }

# The window's size, as WIDTH HEIGHT.
window_size() {
  local WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
  echo "$WIDTH $HEIGHT"
}

# The box (W H X Y) of the pixels of a colour in the shot, or of everything but black (!black).
box_of() {
  local colour=$1 select=(-fill white +opaque black)
  if [[ "$colour" != '!black' ]]; then select=(-fill black +opaque "$colour"); fi
  convert "$work/shot.ppm" "${select[@]}" -bordercolor black -border 1 -format '%@' info: 2>/dev/null |
    sed -E 's/^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$/\1 \2 \3 \4/' |
    awk '{ print $1, $2, $3 - 1, $4 - 1 }'
}

near() { (( $1 - $2 <= 2 && $2 - $1 <= 2 )); }

# Waits up to a few seconds until the window shows the picture whole and centred for its
# size; says which case failed otherwise.
expect_whole() {
  local moment=$1 width height picture bar
  for _ in $(seq 30); do
    sleep 0.2
    read -r width height < <(window_size)
    # The largest whole factor that fits when it fills 90 % of a side, else the fraction.
    read -r pw ph bw bh < <(awk -v w="$width" -v h="$height" 'BEGIN {
      s = w / 640 < h / 480 ? w / 640 : h / 480
      k = int(s)
      if (k >= 1 && (640 * k >= 0.9 * w || 480 * k >= 0.9 * h)) s = k
      printf "%d %d %d %d\n", 640 * s, 480 * s, 100 * s, 50 * s }')
    import -window "$window" "$work/shot.ppm" 2>/dev/null || continue
    read -r -a picture < <(box_of '!black')
    read -r -a bar < <(box_of '#00FF00')
    [[ ${#picture[@]} -eq 4 && ${#bar[@]} -eq 4 ]] || continue
    near "${picture[0]}" "$pw" && near "${picture[1]}" "$ph" || continue
    near "${picture[2]}" $(((width - pw) / 2)) && near "${picture[3]}" $(((height - ph) / 2)) || continue
    near "${bar[0]}" "$bw" && near "${bar[1]}" "$bh" || continue
    near $((bar[2] + bar[0] / 2)) $((width / 2)) && near $((bar[3] + bar[1] / 2)) $((height / 2)) || continue
    echo "ok: $moment: ${width}x${height}, picture ${pw}x${ph}"
    return 0
  done
  echo "FAIL: $moment: in a ${width}x${height} window the picture is ${picture[*]:-none} (W H X Y)," \
    "the bar ${bar[*]:-none}; wanted a ${pw}x${ph} picture centred"
  convert "$work/shot.ppm" "$here/sdl-window-$moment.png" 2>/dev/null || true
  exit 1
}

resize() {
  xdotool windowsize "$window" "$1" "$2"
}

# Waits up to ten seconds for the window to take the size WIDTH HEIGHT; a busy machine may
# take a while to carry out a switch.
wait_for_size() {
  for _ in $(seq 50); do
    [[ $(window_size) == "$1 $2" ]] && return 0
    sleep 0.2
  done
  return 1
}

full_screen_and_back() {
  local label=$1
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key alt+Return
  wait_for_size 1280 1024 || { echo "FAIL: $label: full screen is $(window_size)"; exit 1; }
  expect_whole "$label-full-screen"
  xdotool key alt+Return
  expect_whole "$label-back-from-full-screen"
}

expect_whole start
resize 400 300
expect_whole smaller
resize 800 400
expect_whole wide-and-low
resize 1000 700
expect_whole larger
full_screen_and_back no-window-manager

openbox --sm-disable >"$work/openbox.log" 2>&1 &
# Once openbox manages the window it keeps it at 640x480 at least; until it has taken the
# window over (a few seconds on a busy machine) a smaller size may still go through.
for _ in $(seq 50); do
  sleep 0.2
  resize 400 300
  sleep 0.2
  read -r width height < <(window_size)
  ((width >= 640 && height >= 480)) && break
done
((width >= 640 && height >= 480)) || { echo "FAIL: the window manager let the window shrink to ${width}x${height}"; exit 1; }
expect_whole window-manager-minimum
resize 900 900
expect_whole window-manager-tall
full_screen_and_back window-manager

xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key Escape
read -r -t 10 got <&3 || true
wait "$probe_pid" || { echo "FAIL: the probe did not end cleanly"; cat "$work/err"; exit 1; }
echo "sdl window size test passed"
