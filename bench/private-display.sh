# Sourced by the window benchmarks. start_private_display WxH starts Xvfb of that size on a
# display number it picks itself, and sets `xvfb` (its process, for the caller to end) and
# `display` (":N"). Needs `work`, a scratch folder of the caller's.
start_private_display() {
  Xvfb -displayfd 1 -nolisten tcp -screen 0 "$1x24" >"$work/display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.05; done
  display=":$(head -n1 "$work/display")"
}
