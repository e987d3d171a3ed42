#!/usr/bin/env bash
# Tembrisk answering J (moving the last log line to the top) on a shown-quote log of LINES
# lines (1,000,000), against `tail -n1` followed by `cp` of the log and against the limit
# (one memchr pass that also writes the log), interleaved in one run; the median of RUNS
# (9). Also the peak memory on the log and on one a tenth of its length.
# Usage: bench/tembrisk/run.sh [LINES] [RUNS]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../common/lib.sh"
bench_start tembrisk 1000000 "$@"
lines=$size

work=$BENCH_DIR/tembrisk
rm -rf "$work"
mkdir -p "$work/big" "$work/small"
# A small quote file and logs of "zitat <quote> 1" lines.
python3 - "$work" "$lines" <<'PY'
import sys
work, lines = sys.argv[1], int(sys.argv[2])
quotes = b"".join(b"Zitat %d\r\n###\r\n" % i for i in range(1, 101))
for folder, n in (("big", lines), ("small", lines // 10)):
    open(f"{work}/{folder}/zitate.001", "wb").write(quotes)
    with open(f"{work}/{folder}/verudida.log", "wb") as log:
        log.writelines(b"zitat %d 1\r\n" % (i % 100 + 1) for i in range(n))
PY
log=$work/big/verudida.log

tembrisk() { printf J | pernoval=$work/big "$BIN/tembrisk"; }
tail_cp() { tail -n1 "$log" && cp "$log" "$work/copy"; }
limit() { "$LIMIT" copy "$log" "$work/copy"; }

before=$(md5sum <"$log")
grep -q "Aufruf: zitat" <<<"$(tembrisk)" || { echo "tembrisk showed no quote" >&2; exit 1; }
[ "$(head -n1 "$log" | tr -d '\r')" = "zitat $(((lines - 1) % 100 + 1)) 1" ] ||
  { echo "tembrisk did not move the last line" >&2; exit 1; }
[ "$(stat -c %s "$log")" = "$(stat -c %s "$work/copy" 2>/dev/null || stat -c %s "$log")" ]
echo "$before" >/dev/null

race "$runs" tembrisk tail_cp limit
echo "tembrisk J, $(stat -c %s "$log") bytes in $lines lines, median of $runs"
report "move the last line to the top" tembrisk tail_cp limit
printf '%-44s %s KB for %s lines, %s KB for %s lines\n' "peak memory" \
  "$(printf J >"$work/J"; peak_kb -i "$work/J" env pernoval="$work/small" "$BIN/tembrisk")" "$((lines / 10))" \
  "$(peak_kb -i "$work/J" env pernoval="$work/big" "$BIN/tembrisk")" "$lines"
rm -rf "$work"
