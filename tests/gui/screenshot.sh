#!/usr/bin/env bash
# Takes screenshots of the number chooser and of each message dialog kind as the Win32
# widgetset shows them under Wine: runs the test ScreenshotsForTheScript of a Windows
# build's gui_win32_tests.exe and captures the screen whenever a window is ready.
# Usage: tests/gui/screenshot.sh [win64|win32] [output folder]
# Needs DISPLAY (an Xvfb is started when it is unset) and ImageMagick (import, convert).
# The pictures are cropped to the window, which stands alone on the empty screen.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
preset=${1:-win64}
out=$(mkdir -p "${2:-$root/build/screenshots}" && cd "${2:-$root/build/screenshots}" && pwd)
exe=$root/build/$preset/tests/gui_win32_tests.exe
[ -f "$exe" ] || { echo "screenshot: $exe not built" >&2; exit 1; }
bits=64
[ "$preset" = win32 ] && bits=32

xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 120); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    break
  done
fi

export WINEPREFIX=${WINEPREFIX:-$root/build/wineprefix}
bash "$root/cmake/wine-setup.sh"
names=(chooser information warning error custom)
rm -f "$out"/*.ready
for n in "${names[@]}"; do rm -f "$out/$n.png"; done

PERNOVAL_SHOT_DIR=$out bash "$root/cmake/wine-run.sh" "$bits" "$exe" \
  --gtest_filter=Win32Gui.ScreenshotsForTheScript </dev/null >"$out/run.log" 2>&1 &
run=$!
for n in "${names[@]}"; do
  for _ in $(seq 300); do
    [ -f "$out/$n.ready" ] && break
    kill -0 "$run" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -f "$out/$n.ready" ]; then
    echo "screenshot: $n did not open (see $out/run.log)" >&2
    break
  fi
  sleep 0.3  # let the window paint
  import -window root "$out/$n.full.png"
  # Only the window: the rest of the screen is the empty root window.
  convert "$out/$n.full.png" -trim +repage "$out/$n.tmp.png"
  rm -f "$out/$n.full.png"
  mv "$out/$n.tmp.png" "$out/$n.png"
  rm -f "$out/$n.ready"
  echo "$out/$n.png"
done
wait "$run"
