#!/usr/bin/env bash
# Runs a Windows program under Wine with the project's own prefix (build/wineprefix).
# Usage: wine-run.sh 64|32 program.exe [args...]
bits=$1; shift
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
: "${WINEPREFIX:=$here/../build/wineprefix}"
export WINEPREFIX
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
if [ "$bits" = 64 ]; then
  exec /usr/lib/wine/wine64 "$@"
else
  exec /usr/bin/wine "$@"
fi
