# Sourced: starts a private Xvfb on a free display and exports DISPLAY.
# gaugelet_stop_xvfb ends it.
gaugelet_start_xvfb() {
  local n
  for n in $(seq 90 140); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
      GAUGELET_XVFB_PID=$!
      export DISPLAY=":$n"
      for _ in $(seq 1 50); do
        [ -e "/tmp/.X11-unix/X$n" ] && return 0
        sleep 0.1
      done
      kill "$GAUGELET_XVFB_PID" 2>/dev/null || true
    fi
  done
  echo "could not start Xvfb" >&2
  return 1
}
gaugelet_stop_xvfb() {
  if [ -n "${GAUGELET_XVFB_PID:-}" ]; then
    kill "$GAUGELET_XVFB_PID" 2>/dev/null || true
    wait "$GAUGELET_XVFB_PID" 2>/dev/null || true
    GAUGELET_XVFB_PID=""
  fi
}
