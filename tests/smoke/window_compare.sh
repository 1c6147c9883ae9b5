# Sourced by the real-window scripts: compares the window with a headless snapshot.
# Needs: window (the X window's id), work (a scratch folder), window_scale (the picture's whole
# factor in the window) and window_name (the prefix of the pictures kept when a moment fails).

# The window's picture, or the rectangle X Y W H of the picture in it, as a file (PPM, which is
# quick to write).
shoot() {
  import -window "$window" "$work/window.ppm"
  if [[ $# -eq 4 ]]; then
    local s=$window_scale
    convert "$work/window.ppm" -crop "$(($3 * s))x$(($4 * s))+$(($1 * s))+$(($2 * s))" +repage "$work/window.ppm"
  fi
}

# Waits up to SECONDS until the window shows the snapshot (whole, or the rectangle X Y W H of
# the picture); a moment that never matches keeps both pictures and ends the script.
#   expect MOMENT SNAPSHOT SECONDS [X Y W H]
expect() {
  local moment=$1 snapshot=$2 seconds=$3
  shift 3
  local s=$window_scale crop=()
  if [[ $# -eq 4 ]]; then crop=(-crop "$(($3 * s))x$(($4 * s))+$(($1 * s))+$(($2 * s))" +repage); fi
  convert "$snapshot" -scale "$((100 * s))%" "${crop[@]}" "$work/headless.ppm"
  local deadline=$((SECONDS + seconds)) differing
  while :; do
    shoot "$@"
    differing=$(compare -metric AE "$work/window.ppm" "$work/headless.ppm" null: 2>&1) || true
    if [[ "$differing" == 0 ]]; then
      echo "ok: $moment"
      return 0
    fi
    ((SECONDS < deadline)) || break
    sleep 0.2
  done
  echo "FAIL: $moment: the window differs from the headless snapshot ($differing pixels)"
  convert "$work/window.ppm" "$OLDPWD/$window_name-$moment-window.png"
  convert "$work/headless.ppm" "$OLDPWD/$window_name-$moment-headless.png"
  exit 1
}
