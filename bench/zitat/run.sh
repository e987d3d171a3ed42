#!/usr/bin/env bash
# zitat against grep on one large quote file.
#
# Prints, from one run, the time zitat takes to print the last quote of a quote file of
# about 100 MB with a count line, next to the time of `grep -c '^###'` on the same file,
# and zitat's peak memory on that file and on a file a tenth of its size. Goal: zitat at
# most 1.5 times grep's time, and a peak memory of a few MB that does not grow with the
# file.
#
# Builds nothing: takes build/linux/bin/zitat (override with ZITAT=...). The quote files
# are generated once into bench/data/zitat (override with BENCH_DIR=...).
# Usage: bench/zitat/run.sh [SIZE_MB] [RUNS]
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
zitat=${ZITAT:-$root/build/linux/bin/zitat}
data=${BENCH_DIR:-$root/bench/data/zitat}
size=${1:-100}
runs=${2:-5}

if [ ! -x "$zitat" ]; then
  echo "no zitat at $zitat (build the linux preset first)" >&2
  exit 1
fi

# One data folder per size: zitate.001, its quote count and its last quote.
make_data() {
  local mb=$1 dir=$data/$1mb
  if [ ! -f "$dir/zitate.001" ] || [ ! -f "$dir/count" ]; then
    mkdir -p "$dir"
    echo "generating a quote file of $mb MB in $dir ..." >&2
    python3 "$here/make_quote_file.py" "$dir/zitate.001" "$mb" "$dir/last" >"$dir/count"
  fi
  echo "$dir"
}

big=$(make_data "$size")
small=$(make_data "$(awk -v s="$size" 'BEGIN { print s / 10 }')")

# Seconds of one run of a command. Its output goes to a file: GNU grep stops at the first
# match when its output is /dev/null.
out=$(mktemp)
trap 'rm -f "$out"' EXIT
seconds() {
  local start end
  start=$EPOCHREALTIME
  "$@" >"$out"
  end=$EPOCHREALTIME
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f\n", b - a }'
}

# The middle value of a list of numbers.
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Peak resident memory in KB of one run.
peak_kb() {
  /usr/bin/time -v "$@" 2>&1 >"$out" | awk -F: '/Maximum resident set size/ { print $2 + 0 }'
}

run_zitat() { pernoval=$1 "$zitat" "$(cat "$1/count")" 1; }
run_grep() { grep -c '^###' "$1/zitate.001"; }

# The last quote must come out right, else the times mean nothing.
expected=$(printf '\r\n'; cat "$big/last"; printf '\r\n')
actual=$(run_zitat "$big")
if [ "$actual" != "$expected" ]; then
  echo "zitat did not print the last quote of $big/zitate.001" >&2
  exit 1
fi
if [ "$(run_grep "$big")" != "$(cat "$big/count")" ]; then
  echo "grep counted a different number of separator lines" >&2
  exit 1
fi

cat "$big/zitate.001" >/dev/null  # both read from the page cache
zt=()
gt=()
for _ in $(seq "$runs"); do
  zt+=("$(seconds run_zitat "$big")")
  gt+=("$(seconds run_grep "$big")")
done
z=$(printf '%s\n' "${zt[@]}" | median)
g=$(printf '%s\n' "${gt[@]}" | median)

bytes=$(stat -c %s "$big/zitate.001")
small_bytes=$(stat -c %s "$small/zitate.001")
zk=$(peak_kb env pernoval="$big" "$zitat" "$(cat "$big/count")" 1)
zk_small=$(peak_kb env pernoval="$small" "$zitat" "$(cat "$small/count")" 1)
gk=$(peak_kb grep -c '^###' "$big/zitate.001")

printf 'quote file: %s bytes, %s quotes (median of %s runs)\n' "$bytes" "$(cat "$big/count")" "$runs"
printf '%-34s %10s %10s\n' "" "zitat" "grep -c"
printf '%-34s %9ss %9ss\n' "time, last quote / separator count" "$z" "$g"
printf '%-34s %10s\n' "zitat / grep" "$(awk -v a="$z" -v b="$g" 'BEGIN { printf "%.2f", a / b }')"
printf '%-34s %8sKB %8sKB\n' "peak memory ($bytes bytes)" "$zk" "$gk"
printf '%-34s %8sKB\n' "peak memory ($small_bytes bytes)" "$zk_small"
