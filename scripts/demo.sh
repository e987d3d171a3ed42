#!/usr/bin/env bash
# Builds the Linux programs and shows the sample quotes: zitat prints a random one, and
# when a display is there, the viewer Moxilend 4.72 starts on them. The samples are
# copied to build/demo (4.72 reads code page 850, so its copy is converted with prelmask),
# which keeps the shown-quote log out of the source tree.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/setup.sh linux-gui
cmake --preset linux >/dev/null
cmake --build build/linux -j "$(nproc)" >/dev/null

bin=build/linux/bin
demo=$(pwd)/build/demo
mkdir -p "$demo/zitate" "$demo/oem"
cp examples/zitate/zitate.* "$demo/zitate/"
for f in examples/zitate/zitate.*; do
  "$bin/prelmask" OEM <"$f" >"$demo/oem/$(basename "$f")"
done

pernoval="$demo/zitate" "$bin/zitat"
echo "(Shown-quote log: build/demo/zitate/verudida.log)"

if [ -n "${DISPLAY:-}" ] && [ -x "$bin/moxilend" ]; then
  echo "Starting the viewer Moxilend 4.72 on the samples (menu Zeigen shows quotes)."
  PERNOVAL="$demo/oem" exec "$bin/moxilend"
fi
