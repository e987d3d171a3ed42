#!/usr/bin/env bash
# Installs the Debian packages the builds and tests need. Idempotent; run as root.
# Usage: setup.sh [linux|linux-gui]   (only what the Linux build needs, with or without
# the Linux viewers' GTK)
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build clang-format googletest
  libsqlite3-dev libsqlite3-0 sqlite3 python3
)
if [ "${1:-all}" = linux-gui ]; then
  PACKAGES+=(libgtk-3-dev fonts-dejavu-core)
elif [ "${1:-all}" != linux ]; then
  PACKAGES+=(
    mingw-w64 g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
    wine wine64 wine32:i386 fonts-wine
    xvfb xdotool imagemagick x11-utils
    libgtk-3-dev fonts-dejavu-core
    time
    clang-14 libclang-rt-14-dev
  )
fi
# The GTK 2 build of the Linux viewers; the GTK window tests' real clicks (XTEST) and
# their window manager.
if [ "${1:-all}" != linux ]; then
  PACKAGES+=(libgtk2.0-dev libxtst-dev openbox)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "setup: missing packages: ${missing[*]} (run this script as root)" >&2
  exit 1
fi

if [ "${1:-all}" = all ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
