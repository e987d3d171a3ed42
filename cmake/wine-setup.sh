#!/usr/bin/env bash
# Creates the project's Wine prefix once (build/wineprefix) and starts a persistent
# wineserver for it. Wine's background services keep the standard output of the first
# Wine command open, so nothing here is read through a pipe.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "$here/.." && pwd)/build
mkdir -p "$build"
: "${WINEPREFIX:=$build/wineprefix}"
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
export HOME=$build/winehome
mkdir -p "$HOME"
if [ ! -f "$WINEPREFIX/.pernoval-ready" ]; then
  rm -rf "$WINEPREFIX"
  wineboot -i </dev/null >"$build/wineboot.log" 2>&1
  wineserver -w </dev/null >/dev/null 2>&1
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  # Without a window manager every closing window would stall; Wine draws its own frames.
  /usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f \
    </dev/null >>"$build/wineboot.log" 2>&1
  wineserver -w </dev/null >/dev/null 2>&1
  touch "$WINEPREFIX/.pernoval-ready"
fi
(wineserver -p </dev/null >/dev/null 2>&1 &)
/usr/lib/wine/wine64 cmd /c exit </dev/null >/dev/null 2>&1
exit 0
