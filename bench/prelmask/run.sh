#!/usr/bin/env bash
# Prelmask OEM over a quote list of SIZE_MB (100), against the limit (1 MiB reads mapped
# through a 256-byte table into an output buffer), interleaved in one run; the median of
# RUNS (9). Also the peak memory on the list and on one a tenth of its size.
# Usage: bench/prelmask/run.sh [SIZE_MB] [RUNS]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../common/lib.sh"
bench_start prelmask 100 "$@"

quote_inputs "$size"
out=$BENCH_DIR/prelmask.out

prelmask() { "$BIN/prelmask" OEM <"$big/nocount" >"$out"; }
limit() { "$LIMIT" table <"$big/nocount" >"$out"; }

prelmask
[ "$(stat -c %s "$out")" = "$(stat -c %s "$big/nocount")" ] || { echo "prelmask changed the length" >&2; exit 1; }

race "$runs" prelmask limit
echo "prelmask OEM, $(stat -c %s "$big/nocount") bytes, median of $runs"
report "OEM conversion" prelmask limit
printf '%-44s %s KB for %s bytes, %s KB for %s bytes\n' "peak memory" \
  "$(peak_kb -i "$small/nocount" "$BIN/prelmask" OEM)" "$(stat -c %s "$small/nocount")" \
  "$(peak_kb -i "$big/nocount" "$BIN/prelmask" OEM)" "$(stat -c %s "$big/nocount")"
rm -f "$out"
