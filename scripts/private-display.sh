# Sourced by the scripts that show a program on a screen of their own: start_private_display starts
# a private X server (the size given, as Xvfb's WIDTHxHEIGHTxDEPTH) that picks a free display number
# itself, and openbox on it. It exports DISPLAY, leaves the pids in xvfb_pid and wm_pid for the
# caller's cleanup, and returns 1 naming what did not start in private_display_failure. Each wait has
# a deadline of ten seconds.
start_private_display() {
  local size="$1" numbers
  numbers="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp -noreset 3>"$numbers" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$numbers" ] && break
    sleep 0.1
  done
  if ! [ -s "$numbers" ]; then
    rm -f "$numbers"
    private_display_failure="the private X server did not start"
    return 1
  fi
  DISPLAY=":$(head -n 1 "$numbers")"
  rm -f "$numbers"
  export DISPLAY
  unset WAYLAND_DISPLAY
  openbox --sm-disable >/dev/null 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    sleep 0.1
  done
  private_display_failure="the window manager did not start"
  return 1
}
