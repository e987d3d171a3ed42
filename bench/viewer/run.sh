#!/usr/bin/env bash
# The viewers' start, from the program start to its main window on the screen, against a
# bare window of the same toolkit, interleaved in one run; the median of RUNS (7).
#
#   moxilend.exe (win64) under Wine  against  a bare Win32 window (class, caption, show)
#   moxilend (GTK, edition 4.72)     against  gtk_init and one window, and one window
#                                               with a label (fonts set up)
#
# Needs DISPLAY (an X server, e.g. Xvfb), and for the Wine row WINEPREFIX with its
# wineserver running (cmake/wine-setup.sh), mingw-w64 and the win64 build. The timers
# start the program themselves and watch for its window: bench/viewer/start_timer.c
# inside Wine, bench/viewer/x_start_timer.c on X. Both run in a folder with the sample
# quote files.
# Usage: bench/viewer/run.sh [RUNS]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../common/lib.sh"
here=$bench_root/bench/viewer
runs=${1:-7}
: "${DISPLAY:?set DISPLAY to an X server}"
need_tool moxilend

work=$BENCH_DIR/viewer
mkdir -p "$work"
cp "$bench_root"/examples/zitate/zitate.* "$work/"
cc -O2 -o "$work/x_start_timer" "$here/x_start_timer.c" -lX11
cc -O2 -o "$work/bare_gtk" "$here/bare_gtk.c" $(pkg-config --cflags --libs gtk+-3.0)

# Milliseconds of one start, as the timer prints them; a start that showed no window
# stops the benchmark.
ms() {
  local v
  v=$("$@")
  [ "$v" != "-1.0" ] || { echo "no window from: $*" >&2; exit 1; }
  echo "$v"
}
gtk_bare() { (cd "$work" && ms ./x_start_timer Bare ./bare_gtk); }
gtk_text() { (cd "$work" && ms ./x_start_timer Bare ./bare_gtk text); }
gtk_moxilend() { (cd "$work" && ms ./x_start_timer Pernoval "$BIN/moxilend"); }

win_exe=${WIN_EXE:-$bench_root/build/win64/bin/moxilend.exe}
wine_row=0
if [ -n "${WINEPREFIX:-}" ] && [ -f "$win_exe" ] && command -v x86_64-w64-mingw32-gcc >/dev/null; then
  wine_row=1
  x86_64-w64-mingw32-gcc -O2 -static -o "$work/start_timer.exe" "$here/start_timer.c"
  x86_64-w64-mingw32-gcc -O2 -static -mwindows -o "$work/bare.exe" "$here/bare_win32.c"
  cp "$win_exe" "$work/moxilend.exe"
fi
# Wine's output goes to a file, never through a pipe.
wine_ms() { (cd "$work" && wine start_timer.exe "$@" </dev/null >wine.out 2>wine.err && ms cat wine.out); }
win_bare() { wine_ms bare.exe BareForm Bare; }
win_moxilend() { wine_ms moxilend.exe PernovalForm "Pernoval (64)"; }

# The timers measure the start themselves: their figures, not the wall clock of the
# shell, go into the medians.
declare -A list
names=(gtk_bare gtk_text gtk_moxilend)
[ "$wine_row" = 1 ] && names+=(win_bare win_moxilend)
[ "$wine_row" = 1 ] && win_bare >/dev/null  # Wine's desktop and services up
for ((i = 1; i <= runs; i++)); do
  for n in "${names[@]}"; do list[$n]+="$($n) "; done
done
med() { printf '%s\n' ${list[$1]} | median; }
row() { printf '%-44s %s %sms | %s %sms (%s×)\n' "$1" "$2" "$(med "$2")" "$3" "$(med "$3")" "$(ratio "$(med "$2")" "$(med "$3")")"; }
echo "start to the main window, median of $runs"
row "moxilend (GTK, 4.72)" gtk_moxilend gtk_bare
row "moxilend (GTK, 4.72), bare window with text" gtk_moxilend gtk_text
if [ "$wine_row" = 1 ]; then
  row "moxilend.exe (win64) under Wine" win_moxilend win_bare
else
  echo "moxilend.exe under Wine: skipped (WINEPREFIX, mingw-w64 or build/win64 missing)"
fi
