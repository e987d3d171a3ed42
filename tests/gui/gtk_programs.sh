#!/usr/bin/env bash
# Checks the Linux viewers of one build: bin/moxilend and bin/moxilend467 link the GTK
# they were built for (major version 3: libgtk-3, 2: libgtk-x11-2.0) and not the other,
# and start on the display in DISPLAY (without a window manager) with their main window
# at its place, as wide as designed, as high as the client area plus the menu bar, and
# with its window icon (moxilend: the 32 x 32 image; moxilend467: none of its own).
# Usage: gtk_programs.sh BIN_DIR GTK_MAJOR. Exit code 77 (skipped) without a display.
set -uo pipefail
bin=$1 major=$2
[ -n "${DISPLAY:-}" ] || { echo "gtk_programs: no DISPLAY"; exit 77; }
if [ "$major" = 2 ]; then want=libgtk-x11-2.0 other=libgtk-3; else want=libgtk-3 other=libgtk-x11-2.0; fi

tmp=$(mktemp -d)
pid=""
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$tmp"; }
trap cleanup EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# program, left, top, client width, client height, icon size (-: no icon)
while read -r prog left top width height icon_size; do
  libs=$(ldd "$bin/$prog") || { fail "$prog: ldd"; continue; }
  grep -q "$want" <<<"$libs" || fail "$prog does not link $want"
  grep -q "$other" <<<"$libs" && fail "$prog links $other"

  mkdir -p "$tmp/$prog"
  PERNOVAL=$tmp/$prog HOME=$tmp NO_AT_BRIDGE=1 "$bin/$prog" </dev/null >"$tmp/$prog.log" 2>&1 &
  pid=$!
  # The window is searched for until it is there (xdotool's own bounded wait).
  wid=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" --name '^Pernoval$' | head -n 1)
  if [ -z "$wid" ]; then
    fail "$prog: no main window"; cat "$tmp/$prog.log"
  else
    info=$(xwininfo -id "$wid")
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    w=$(sed -n 's/.*Width: *//p' <<<"$info")
    h=$(sed -n 's/.*Height: *//p' <<<"$info")
    echo "$prog: $want, window at $x,$y, $w x $h (client $width x $height below the menu bar)"
    [ "$x" = "$left" ] && [ "$y" = "$top" ] || fail "$prog at $x,$y instead of $left,$top"
    [ "$w" = "$width" ] || fail "$prog $w wide instead of $width"
    # The menu bar of one line takes some 20 to 30 pixels above the client area.
    [ "$h" -gt $((height + 10)) ] && [ "$h" -lt $((height + 60)) ] ||
      fail "$prog $h high: not the client height $height and a menu bar"
    icon=$(xprop -id "$wid" _NET_WM_ICON | grep -o -m 1 'Icon ([0-9]* x [0-9]*)')
    if [ "$icon_size" = - ]; then
      [ -z "$icon" ] || fail "$prog has an icon: $icon"
    else
      [ "$icon" = "Icon ($icon_size x $icon_size)" ] ||
        fail "$prog icon: '$icon' instead of $icon_size x $icon_size"
    fi
  fi
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=""
done <<'LIST'
moxilend 305 194 981 622 32
moxilend467 274 146 1004 622 -
LIST
[ "$failed" = 0 ] && echo "gtk_programs: passed"
exit "$failed"
