#!/usr/bin/env bash
# Sulventa spreading a quote list of SIZE_MB (100) over 41 new quote files
# (`sulventa 1 41 < list`), against `cp` of the list and against the limit (one memchr pass
# that also writes the list), interleaved in one run; the median of RUNS (9). Also the
# peak memory on the list and on one a tenth of its size.
# Usage: bench/sulventa/run.sh [SIZE_MB] [RUNS]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../common/lib.sh"
bench_start sulventa 100 "$@"

quote_inputs "$size"
work=$BENCH_DIR/sulventa
rm -rf "$work"
mkdir -p "$work/out"

sulventa() { (cd "$work/out" && "$BIN/sulventa" 1 41 <"$big/nocount"); }
prepare_sulventa() { rm -f "$work"/out/zitate.*; }
cp_list() { cp "$big/nocount" "$work/copy"; }
limit() { "$LIMIT" copy "$big/nocount" "$work/copy"; }

prepare_sulventa
sulventa >/dev/null
[ "$(cat "$work"/out/zitate.* | grep -c '^###')" = "$(cat "$big/count")" ] ||
  { echo "sulventa lost quotes" >&2; exit 1; }

race "$runs" sulventa cp_list limit
echo "sulventa 1 41, $(stat -c %s "$big/nocount") bytes, median of $runs"
report "spread over 41 files" sulventa cp_list limit
prepare_sulventa
small_kb=$(peak_kb -C "$work/out" -i "$small/nocount" "$BIN/sulventa" 1 41)
prepare_sulventa
printf '%-44s %s KB for %s bytes, %s KB for %s bytes\n' "peak memory" \
  "$small_kb" "$(stat -c %s "$small/nocount")" \
  "$(peak_kb -C "$work/out" -i "$big/nocount" "$BIN/sulventa" 1 41)" "$(stat -c %s "$big/nocount")"
rm -rf "$work"
