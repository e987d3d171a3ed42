#!/usr/bin/env bash
# zitat printing the last quote of a quote file of SIZE_MB (100 by default), with and
# without count line, against the limit (one memchr pass over the file) and against
# `grep -c '^###'` on the same file, interleaved in one run; the median of RUNS (9).
# Also zitat's peak memory on the file and on one a tenth of its size (goal: the same).
#
# Takes the programs of build/linux/bin (BIN=... for others); data in build/bench
# (BENCH_DIR=...). Usage: bench/zitat/run.sh [SIZE_MB] [RUNS]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../common/lib.sh"
bench_start zitat 100 "$@"

quote_inputs "$size"
count=$(cat "$big/count")
# Folders that hold the file without count line as zitate.001.
for d in "$big" "$small"; do
  mkdir -p "$d/nc"
  ln -f "$d/nocount" "$d/nc/zitate.001"
done

zitat_count() { pernoval=$big "$BIN/zitat" "$count" 1; }
zitat_nocount() { pernoval=$big/nc "$BIN/zitat" "$count" 1; }
limit() { "$LIMIT" lines "$big/zitate.001"; }
grep_c() { grep -c '^###' "$big/zitate.001"; }

# The last quote must come out right, else the times mean nothing.
expected=$(printf '\r\n'; cat "$big/last"; printf '\r\n')
for f in zitat_count zitat_nocount; do
  if [ "$($f)" != "$expected" ]; then
    echo "$f did not print the last quote of $big" >&2
    exit 1
  fi
done
[ "$(grep_c)" = "$count" ] || { echo "grep counted another number of separators" >&2; exit 1; }
[ "$(limit)" = "$count" ] || { echo "the limit counted another number of separators" >&2; exit 1; }

race "$runs" zitat_count zitat_nocount limit grep_c
echo "zitat, last quote of $(stat -c %s "$big/zitate.001") bytes ($count quotes), median of $runs"
report "with count line" zitat_count limit grep_c
report "without count line" zitat_nocount limit grep_c
for d in "$small" "$big"; do
  printf '%-44s %s KB with count line, %s KB without\n' "peak memory, $(stat -c %s "$d/zitate.001") bytes" \
    "$(peak_kb env pernoval="$d" "$BIN/zitat" "$(cat "$d/count")" 1)" \
    "$(peak_kb env pernoval="$d/nc" "$BIN/zitat" "$(cat "$d/count")" 1)"
done
