#!/usr/bin/env bash
# Runs a GTK window test program under a window manager: an Xvfb of its own (a free
# display number chosen by the server) with openbox on it. The arguments are the program
# and its own arguments. Exit code 77 (skipped) when Xvfb or openbox is missing.
set -uo pipefail
command -v Xvfb >/dev/null && command -v openbox >/dev/null && command -v xprop >/dev/null ||
  { echo "gtk_with_wm: Xvfb, openbox or xprop missing"; exit 77; }

tmp=$(mktemp -d)
xvfb_pid="" wm_pid=""
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

# The server writes its display number to the pipe when it is ready.
mkfifo "$tmp/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" </dev/null \
  >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 30 n <"$tmp/display" || { echo "gtk_with_wm: Xvfb did not start"; cat "$tmp/xvfb.log"; exit 1; }
export DISPLAY=":$n"

# openbox is ready when it has announced itself on the root window.
HOME=$tmp openbox --sm-disable </dev/null >"$tmp/openbox.log" 2>&1 &
wm_pid=$!
ready=""
for _ in $(seq 300); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then ready=1; break; fi
  kill -0 "$wm_pid" 2>/dev/null || break
  sleep 0.05
done
[ -n "$ready" ] || { echo "gtk_with_wm: openbox did not start"; cat "$tmp/openbox.log"; exit 1; }

echo "gtk_with_wm: $* on $DISPLAY under openbox"
"$@"
