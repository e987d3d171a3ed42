#!/usr/bin/env bash
# Carvelin patching a program file of SIZE_MB (100, marker near the end), against `cp` of
# the same file and against the limit (one pass of 1 MiB reads that writes the file),
# interleaved in one run; the median of RUNS (9). Also the peak memory on the file and on
# one of 10 MB.
# Usage: bench/carvelin/run.sh [SIZE_MB] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../common/lib.sh"
bench_start carvelin 100 "$@"

work=$BENCH_DIR/carvelin
rm -rf "$work"
mkdir -p "$work"
python3 "$here/make_program.py" "$work/prog" "$size"
python3 "$here/make_program.py" "$work/small" 10
cat "$work/prog" "$work/small" >/dev/null

round=0
carvelin() {
  round=$((round + 1))
  (cd "$work" && "$BIN/carvelin" prog $((round % 900)) 999) || [ $? -eq 255 ]
}
prepare_carvelin() { rm -f "$work/prog.bak"; }
cp_file() { cp "$work/prog" "$work/copy"; }
limit() { "$LIMIT" copy "$work/prog" "$work/copy"; }

grep -q "Normal beendet!" <<<"$(carvelin)" || { echo "carvelin did not patch" >&2; exit 1; }
changed=$(cmp -l "$work/prog" "$work/prog.bak" | wc -l || true)
[ "$changed" -ge 1 ] && [ "$changed" -le 6 ] || { echo "carvelin changed more than the digits" >&2; exit 1; }
grep -q "zitate.001 ... zitate.999" <<<"$(cd "$work" && "$BIN/carvelin" prog || true)" || { echo "wrong range" >&2; exit 1; }

race "$runs" carvelin cp_file limit
echo "carvelin, $(stat -c %s "$work/prog") bytes, median of $runs"
report "patch the range marker" carvelin cp_file limit
rm -f "$work"/*.bak
printf '%-44s %s KB for %s bytes, %s KB for %s bytes\n' "peak memory" \
  "$(peak_kb -C "$work" "$BIN/carvelin" small 1 41)" "$(stat -c %s "$work/small")" \
  "$(peak_kb -C "$work" "$BIN/carvelin" prog 1 41)" "$(stat -c %s "$work/prog")"
rm -rf "$work"
