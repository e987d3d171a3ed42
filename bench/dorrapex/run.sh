#!/usr/bin/env bash
# Dorrapex counting and rewriting (`dorrapex 1 neu`) a quote file of SIZE_MB (100), against
# `grep -c '^###'` followed by `cp` of the file and against the limit (one memchr pass that
# also writes the file), interleaved in one run; the median of RUNS (9). Also the peak
# memory on the file and on one a tenth of its size.
# Usage: bench/dorrapex/run.sh [SIZE_MB] [RUNS]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../common/lib.sh"
bench_start dorrapex 100 "$@"

quote_inputs "$size"
work=$BENCH_DIR/dorrapex
rm -rf "$work"
mkdir -p "$work/big" "$work/small"
cp "$big/zitate.001" "$work/big/"
cp "$small/zitate.001" "$work/small/"
count=$(cat "$big/count")

dorrapex() { (cd "$work/big" && "$BIN/dorrapex" 1 neu); }
grep_cp() { grep -c '^###' "$work/big/zitate.001" && cp "$work/big/zitate.001" "$work/copy"; }
limit() { "$LIMIT" copy "$work/big/zitate.001" "$work/copy"; }

dorrapex >/dev/null
cmp -s "$work/big/zitate.001" "$big/zitate.001" ||
  { echo "dorrapex changed the file" >&2; exit 1; }
grep -q "$count Zitate gefunden" <<<"$(dorrapex)" || { echo "dorrapex counted wrong" >&2; exit 1; }

race "$runs" dorrapex grep_cp limit
echo "dorrapex 1 neu, $(stat -c %s "$work/big/zitate.001") bytes, median of $runs"
report "count and rewrite" dorrapex grep_cp limit
printf '%-44s %s KB for %s bytes, %s KB for %s bytes\n' "peak memory" \
  "$(peak_kb -C "$work/small" "$BIN/dorrapex" 1 neu)" "$(stat -c %s "$work/small/zitate.001")" \
  "$(peak_kb -C "$work/big" "$BIN/dorrapex" 1 neu)" "$(stat -c %s "$work/big/zitate.001")"
rm -rf "$work"
