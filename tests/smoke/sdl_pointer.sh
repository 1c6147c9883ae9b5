#!/usr/bin/env bash
# A short reading by the mouse alone in the real window: vestrel under a private Xvfb, clicked
# through with xdotool. From the board the window's own action list (the right button)
# opens the external entry, where ten grid cells are clicked; the Auslage button leads back
# to the board, a click on the card of position 5 opens the browser on it, the action list
# again opens the quit dialog, and a click on "Ja" ends the program. Before each click the
# window shows pixel for pixel the headless snapshot of the same moment, made by the same
# clicks as click= and action= tokens of the key script, at the window's scale.
#   sdl_pointer.sh VESTREL SESSION_REFERENCE
set -euo pipefail
source "$(dirname "$0")/../fixtures/require_tools.sh"
require_tools Xvfb xdotool import convert compare
vestrel=$(realpath "$1")
reference=$(realpath "$2")
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
started=$SECONDS

# Each step: the key script's token, and whether the window is compared with the headless
# snapshot just before it ("screen" all of it, "dialog" the quit dialog, "-" not at all).
steps=('action=E|screen')
for column in $(seq 0 9); do steps+=("click=$((343 + 22 * column)),468|-"); done
steps[1]='click=343,468|screen'
steps+=('click=280,410|screen' 'click=260,60|screen' 'action=Esc|screen' 'click=335,235|dialog')

script=""
for step in "${steps[@]}"; do script+="${step%%|*} "; done
mkdir -p "$work/headless"
(cd "$(dirname "$vestrel")" && VESTREL_VIDEO=headless VESTREL_KEYS="$script" VESTREL_SNAPSHOTS="$work/headless" \
  VESTREL_PRINTER=none "$reference" -k >"$work/headless.out") ||
  { echo "FAIL: the headless session ended with exit code $?"; exit 1; }

source "$(dirname "$0")/private_xvfb.sh"
start_private_xvfb "$work"
cd "$work"
SDL_AUDIODRIVER=dummy VESTREL_PRINTER=none "$vestrel" -k >"$work/out" 2>"$work/err" &
program=$!
window=$(timeout 20 xdotool search --sync --name '^VESTREL$' | head -1) || true
[[ -n "$window" ]] || { echo "FAIL: no window"; cat "$work/err"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
scale=$((WIDTH / 640))
((scale >= 1 && WIDTH == 640 * scale && HEIGHT == 480 * scale)) || { echo "FAIL: a ${WIDTH}x${HEIGHT} window"; exit 1; }

window_scale=$scale window_name=sdl-pointer
source "$(dirname "$0")/window_compare.sh"
# A click of BUTTON (1 left, 3 right) at a point of the picture.
click_at() {
  xdotool mousemove --window "$window" $(($2 * scale + scale / 2)) $(($3 * scale + scale / 2)) click "$1"
}
# The action of KEY from the window's list: the list opens at (10, 10); its entries are one
# below the other in the order the screen publishes them.
action() {
  local index
  case "$1" in
    E) index=1 ;;  # the board: Neue Frage, Eigene Auslage, Karten, Drucken, Beenden
    Esc) index=4 ;;  # the browser: Karte zeigen, Positionen, Drucken, Auslage, Beenden
  esac
  click_at 3 10 10
  sleep 0.3
  click_at 1 30 $((10 + 4 + 14 * index + 7))
}

k=0
for step in "${steps[@]}"; do
  k=$((k + 1))
  IFS='|' read -r token look <<<"$step"
  snapshot=$(printf '%s/headless/snapshot-%04d.png' "$work" "$k")
  case "$look" in
    screen) expect "step-$k" "$snapshot" 30 ;;
    dialog) expect "quit-dialog" "$snapshot" 10 170 190 301 106 ;;
  esac
  case "$token" in
    action=*) action "${token#action=}" ;;
    click=*) IFS=, read -r x y <<<"${token#click=}"; click_at 1 "$x" "$y" ;;
  esac
  # The program takes a click when it next looks for a key; the entry pauses 250 ms per card.
  sleep 0.4
done

status=0
timeout 30 tail --pid="$program" -f /dev/null || true
wait "$program" || status=$?
[[ $status -eq 0 ]] || { echo "FAIL: exit code $status"; cat "$work/err"; exit 1; }
grep -q 'Quorbis' "$work/out" || { echo "FAIL: no farewell"; exit 1; }
echo "sdl pointer test passed in $((SECONDS - started)) s"
