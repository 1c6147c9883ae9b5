# Sourced by the real-window tests: start_private_xvfb WORK [XVFB-OPTION...] starts an Xvfb of
# the test's own, 1280x1024 in 24 bits, and exports DISPLAY. Xvfb takes a free display number
# itself and says which, so no other test's server is met. The caller's EXIT trap kills it
# with the test's other jobs.
start_private_xvfb() {
  local work=$1
  shift
  Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp "$@" >"$work/display" 2>"$work/xvfb.log" &
  for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
  [[ -s "$work/display" ]] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
  export DISPLAY=":$(head -1 "$work/display")"
  for _ in $(seq 100); do [[ -S /tmp/.X11-unix/X${DISPLAY#:} ]] && break; sleep 0.1; done
}
