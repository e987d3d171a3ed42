#!/usr/bin/env bash
# Benchmark of carvelin: patches a large program file (100 MB by default, marker near the
# end) and times it side by side with cp of the same file, in the same run and from the
# page cache. Prints the median times, their ratio (goal: at most 1.5) and carvelin's
# peak memory for a small and the large file (goal: not growing with the file).
#
# Usage: bench/carvelin/run.sh [CARVELIN] [SIZE_MB] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../.." && pwd)
carvelin=$(realpath "${1:-$repo/build/linux/bin/carvelin}")
size=${2:-100}
runs=${3:-9}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

now() { date +%s%N; }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
peak_kb() { awk -F': ' '/Maximum resident set size/ {print $2}' "$1"; }

python3 "$here/make_program.py" prog "$size"
python3 "$here/make_program.py" small 10
cat prog small >/dev/null  # into the page cache

: >cp.times
: >carvelin.times
for ((i = 1; i <= runs; i++)); do
  rm -f copy
  t0=$(now); cp prog copy; t1=$(now)
  echo $(((t1 - t0) / 1000)) >>cp.times
  rm -f prog.bak
  t0=$(now); "$carvelin" prog $((i % 900)) 999 >carvelin.out || [ $? -eq 255 ]; t1=$(now)
  echo $(((t1 - t0) / 1000)) >>carvelin.times
  grep -q "Normal beendet!" carvelin.out || { echo "carvelin did not patch:"; cat carvelin.out; exit 1; }
done

rm -f prog.bak small.bak
/usr/bin/time -v "$carvelin" prog 1 41 >/dev/null 2>prog.time || true
/usr/bin/time -v "$carvelin" small 1 41 >/dev/null 2>small.time || true
"$carvelin" prog >range.out || true
grep -q "zitate.001 ... zitate.041" range.out || { echo "wrong range:"; cat range.out; exit 1; }

cp_us=$(median <cp.times)
cv_us=$(median <carvelin.times)
echo "file:            ${size} MB, ${runs} runs each, median"
echo "cp:              $((cp_us / 1000)) ms"
echo "carvelin:        $((cv_us / 1000)) ms"
awk -v a="$cv_us" -v b="$cp_us" 'BEGIN {printf "ratio:           %.2f (goal: at most 1.50)\n", a / b}'
echo "peak memory:     $(peak_kb prog.time) KB for ${size} MB, $(peak_kb small.time) KB for 10 MB"
