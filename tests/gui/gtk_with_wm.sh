#!/usr/bin/env bash
# Runs a GTK window test program under a window manager: an Xvfb of its own (a free
# display number chosen by the server) with openbox on it. The arguments are the program
# and its own arguments. Exit code 77 (skipped) when Xvfb or openbox is missing.
set -uo pipefail
command -v Xvfb >/dev/null && command -v openbox >/dev/null && command -v xprop >/dev/null ||
  { echo "gtk_with_wm: Xvfb, openbox or xprop missing"; exit 77; }

tmp=$(mktemp -d)
xvfb_pid="" wm_pid=""
cleanup_servers() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  wm_pid="" xvfb_pid=""
}
cleanup() {
  cleanup_servers
  rm -rf "$tmp"
}
trap cleanup EXIT

# The server writes its display number to the pipe when it is ready; openbox is ready
# when it has announced itself on the root window. When two such tests start at the same
# moment the window manager now and then cannot reach its new server: the pair is then
# started afresh, a few times at the most.
start_display() {
  rm -f "$tmp/display"
  mkfifo "$tmp/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" </dev/null \
    >"$tmp/xvfb.log" 2>&1 &
  xvfb_pid=$!
  read -r -t 30 n <"$tmp/display" || { echo "gtk_with_wm: Xvfb did not start"; cat "$tmp/xvfb.log"; return 1; }
  export DISPLAY=":$n"
  HOME=$tmp openbox --sm-disable </dev/null >"$tmp/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 300); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then return 0; fi
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.05
  done
  echo "gtk_with_wm: openbox did not start on $DISPLAY"
  cat "$tmp/openbox.log" "$tmp/xvfb.log"
  return 1
}

ready=""
for _ in 1 2 3; do
  if start_display; then ready=1; break; fi
  cleanup_servers
done
[ -n "$ready" ] || exit 1

echo "gtk_with_wm: $* on $DISPLAY under openbox"
"$@"
