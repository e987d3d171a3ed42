#!/usr/bin/env bash
# Builds the Linux programs and prints a random quote from the sample quotes with zitat.
# The samples are copied to build/demo/zitate, so the shown-quote log stays out of the
# source tree.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/setup.sh linux
cmake --preset linux >/dev/null
cmake --build build/linux -j "$(nproc)" >/dev/null

demo=build/demo/zitate
mkdir -p "$demo"
cp examples/zitate/zitate.* "$demo/"
pernoval="$(pwd)/$demo" build/linux/bin/zitat
echo "(Shown-quote log: $demo/verudida.log)"
