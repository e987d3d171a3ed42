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

# The SQLite amalgamation for the Windows builds' sqlite3.dll (not for `linux` or
# `linux-gui`): one pinned npm tarball, checked against the SHA-512 kept in
# cmake/sqlite-amalgamation.txt, of which only sqlite3.c and sqlite3.h are unpacked into
# build/_deps/sqlite3. Runs after the packages; curl fetches from the registry.
if [ "${1:-all}" = all ]; then PACKAGES+=(curl ca-certificates); fi
fetch_sqlite_amalgamation() {
  local root pin package tarball sum deps tmp url
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  pin="$root/cmake/sqlite-amalgamation.txt"
  package=$(awk '$1 == "package" {print $2}' "$pin")
  tarball=$(awk '$1 == "tarball" {print $2}' "$pin")
  sum=$(awk '$1 == "sha512" {print $2}' "$pin")
  deps="$root/build/_deps"
  mkdir -p "$deps/sqlite3"
  if [ ! -f "$deps/$tarball" ]; then
    # The registry's own address of the tarball; npm pack is the fallback.
    url="https://registry.npmjs.org/${package%@*}/-/$tarball"
    if ! curl -fsSL --retry 2 -o "$deps/$tarball.part" "$url"; then
      rm -f "$deps/$tarball.part"
      (cd "$deps" && npm pack --silent "$package" >/dev/null) ||
        { echo "setup: cannot fetch $package" >&2; return 1; }
    else
      mv "$deps/$tarball.part" "$deps/$tarball"
    fi
  fi
  if ! echo "$sum  $deps/$tarball" | sha512sum --check --status; then
    echo "setup: CHECKSUM MISMATCH: $deps/$tarball is not the pinned $package" >&2
    echo "setup: expected SHA-512 $sum" >&2
    echo "setup: got      SHA-512 $(sha512sum "$deps/$tarball" | cut -d' ' -f1)" >&2
    echo "setup: remove the file to fetch it again" >&2
    return 1
  fi
  tmp=$(mktemp -d)
  if ! tar -xzmf "$deps/$tarball" -C "$tmp" package/deps/sqlite3/sqlite3.c \
    package/deps/sqlite3/sqlite3.h; then
    rm -rf "$tmp"
    echo "setup: $deps/$tarball holds no deps/sqlite3/sqlite3.c and sqlite3.h" >&2
    return 1
  fi
  # Replaced only when changed, so that the library is not rebuilt for nothing.
  local f
  for f in sqlite3.c sqlite3.h; do
    cmp -s "$tmp/package/deps/sqlite3/$f" "$deps/sqlite3/$f" ||
      mv "$tmp/package/deps/sqlite3/$f" "$deps/sqlite3/$f"
  done
  rm -rf "$tmp"
}

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  if [ "${1:-all}" = all ]; then fetch_sqlite_amalgamation; fi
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

if [ "${1:-all}" = all ]; then fetch_sqlite_amalgamation; fi
