#!/usr/bin/env bash
# A whole session of the real program in its window: vestrel under a private Xvfb, driven by
# xdotool through the title, the external entry, the board, the browser, the question, the
# laying (with its warning when the drawn spread breaks the rule), the quit dialog and the
# closing screen. At each moment looked at, the window shows pixel for pixel the headless
# snapshot of the same moment at twice its size. In the window the spread is drawn on the
# real clock, so after the laying only what covers the spread is compared: the warning, when
# it is drawn, and the quit dialog.
#   sdl_session.sh VESTREL SESSION_REFERENCE
# SESSION_REFERENCE runs the same session headless and keeps the snapshots; a failed moment
# leaves both pictures in the current folder as sdl-session-<moment>-{window,headless}.png.
set -euo pipefail
source "$(dirname "$0")/../fixtures/require_tools.sh"
source "$(dirname "$0")/xdotool_utf8.sh"
require_tools Xvfb xdotool import convert compare
vestrel=$(realpath "$1")
reference=$(realpath "$2")
work=$(mktemp -d)
program=""
xvfb=""
# The program ends before its X server.
finish() {
  if [[ -n "$program" ]]; then kill "$program" 2>/dev/null && wait "$program" 2>/dev/null; fi
  if [[ -n "$xvfb" ]]; then kill "$xvfb" 2>/dev/null; fi
  rm -rf "$work"
}
trap finish EXIT
started=$SECONDS

# The session, one step per key: the key script token, the keys xdotool sends for it, and
# what the window must show just before the key (the headless snapshot of that moment):
# "screen" all of it, "warning" the warning if one was drawn, "dialog" the quit dialog, "-"
# nothing.
steps=(
  'E|key e|screen'           # the board without a spread; to the external entry
  'Enter|key Return|screen'  # the entry, empty; card 0 into position 1
  'Right|key Right|-' 'Enter|key Return|-' 'Right|key Right|-' 'Enter|key Return|-'
  'Down|key Down|-' 'Enter|key Return|-' 'Down|key Down|-' 'Enter|key Return|-'
  'Down|key Down|-' 'Enter|key Return|-' 'Down|key Down|-' 'Enter|key Return|-'
  'Down|key Down|-' 'Enter|key Return|-' 'Left|key Left|-' 'Enter|key Return|-'
  'Left|key Left|-' 'Enter|key Return|-'
  'A|key a|screen'           # the entry with ten cards; back to the board
  'D|key d|screen'           # the board with that spread, drawn at once; to the browser
  '5|key 5|screen'           # the browser on card 0; the card of position 5
  'A|key a|screen'           # that card and its meaning in position 5; back to the board
  'M|key m|-'
  '"Was bringt das Jahr?"|type Was bringt das Jahr?|screen'  # the question dialog, empty
  'Enter|key Return|screen'  # the question typed; a spread is laid
  'Space|key space|warning'  # Space closes the warning, or the board ignores it
  'Esc|key Escape|-'
  'J|key j|dialog'           # the quit dialog; yes
)

script=""
warning_step=0
for k in "${!steps[@]}"; do
  script+="${steps[k]%%|*} "
  if [[ "${steps[k]}" == *'|warning' ]]; then warning_step=$((k + 1)); fi
done

# A start time whose first spread breaks the Major Arcana rule, so the headless session
# shows the warning that the window may show.
clock=1997-03-05T14:30:02.00
mkdir -p "$work/headless" "$work/print"
(cd "$(dirname "$vestrel")" && VESTREL_VIDEO=headless VESTREL_CLOCK=$clock VESTREL_KEYS="$script" \
  VESTREL_SNAPSHOTS="$work/headless" VESTREL_PRINTER="pdf:$work/print" "$reference" -k >"$work/headless.out") ||
  { echo "FAIL: the headless session ended with exit code $?"; exit 1; }
snapshot() { printf '%s/headless/snapshot-%04d.png' "$work" "$1"; }

# The rows that only the warning paints in one colour each: its top edge, a row of its face
# and its bottom edge, in screen pixels.
warning_shown() {
  local picture=$1 scale=$2 geometry
  for geometry in "319 1 160 190" "318 1 161 293" "321 1 160 295"; do
    local w h x y
    read -r w h x y <<<"$geometry"
    [[ $(convert "$picture" -crop "$((w * scale))x$((h * scale))+$((x * scale))+$((y * scale))" +repage \
      -unique-colors -format '%w' info:) == 1 ]] || return 1
  done
}
warning_shown "$(snapshot "$warning_step")" 1 || { echo "FAIL: the headless session shows no warning at $clock"; exit 1; }

display=""
for n in $(seq 191 240); do
  if [[ ! -e /tmp/.X$n-lock && ! -e /tmp/.X11-unix/X$n ]]; then display=":$n"; break; fi
done
[[ -n "$display" ]] || { echo "no free X display number"; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
export DISPLAY="$display"
for _ in $(seq 100); do [[ -S /tmp/.X11-unix/X${display#:} ]] && break; sleep 0.1; done

cd "$work"
SDL_AUDIODRIVER=dummy VESTREL_PRINTER="pdf:$work/print" "$vestrel" -k >"$work/out" 2>"$work/err" &
program=$!
window=$(timeout 20 xdotool search --sync --name '^VESTREL$' | head -1) || true
[[ -n "$window" ]] || { echo "FAIL: no window"; cat "$work/err"; exit 1; }
xdotool windowfocus --sync "$window" 2>/dev/null || true

window_scale=2 window_name=sdl-session
source "$(dirname "$0")/window_compare.sh"

expect title "$work/headless/hold-1.png" 20
k=0
for step in "${steps[@]}"; do
  k=$((k + 1))
  IFS='|' read -r _ keys look <<<"$step"
  case "$look" in
    screen) expect "step-$k" "$(snapshot "$k")" 30 ;;
    dialog) expect "quit-dialog" "$(snapshot "$k")" 10 170 190 301 106 ;;
    warning)
      # The editor notices Enter within a second (it looks between the caret's blinks), then
      # ten cards of 100 ms: the laying is over when the window stays still.
      sleep 2.5
      shoot
      for _ in $(seq 25); do
        cp "$work/window.ppm" "$work/laid.ppm"
        sleep 0.4
        shoot
        [[ $(compare -metric AE "$work/laid.ppm" "$work/window.ppm" null: 2>&1) == 0 ]] && break
      done
      if warning_shown "$work/laid.ppm" 2; then
        expect warning "$(snapshot "$k")" 5 160 190 321 106
      else
        echo "ok: no warning for this spread"
      fi
      ;;
  esac
  read -r verb text <<<"$keys"
  if [[ "$verb" == type ]]; then xdotool type --delay 40 "$text"; else xdotool key "$text"; fi
  if [[ "$look" == warning ]]; then
    sleep 0.5
    shoot
    # Space closed the warning, or the board ignored it.
    if warning_shown "$work/laid.ppm" 2; then
      ! warning_shown "$work/window.ppm" 2 || { echo "FAIL: Space did not close the warning"; exit 1; }
    else
      [[ $(compare -metric AE "$work/laid.ppm" "$work/window.ppm" null: 2>&1) == 0 ]] ||
        { echo "FAIL: Space changed the board, as if a panel had been open"; exit 1; }
    fi
  fi
done
expect closing "$work/headless/hold-2.png" 10

status=0
wait "$program" || status=$?
program=""
[[ $status -eq 0 ]] || { echo "FAIL: exit code $status"; cat "$work/err"; exit 1; }
grep -q 'Quorbis' "$work/out" || { echo "FAIL: no farewell"; exit 1; }
echo "sdl session test passed in $((SECONDS - started)) s"
