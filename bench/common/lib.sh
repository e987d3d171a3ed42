# Shared pieces of the benchmarks (sourced by bench/*/run.sh).
#
# race RUNS NAME... runs the shell functions NAME one after the other, RUNS rounds
# interleaved (so that all of them see the same machine), and leaves the median seconds
# of each in MEDIAN[NAME]. Every function's standard output goes to a file: GNU grep
# stops at the first match when its output is /dev/null. A function named prepare_NAME,
# when there, runs before each timed run of NAME and is not timed.
#
# Needs bash 5 (EPOCHREALTIME), python3, cc and /usr/bin/time.

bench_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BENCH_DIR=${BENCH_DIR:-$bench_root/build/bench}
BIN=$(realpath "${BIN:-$bench_root/build/linux/bin}")
mkdir -p "$BENCH_DIR"
bench_out=$(mktemp)
trap 'rm -f "$bench_out"' EXIT

# The limit program, built once.
LIMIT=$BENCH_DIR/limit
if [ ! -x "$LIMIT" ] || [ "$bench_root/bench/common/limit.c" -nt "$LIMIT" ]; then
  cc -O2 -o "$LIMIT" "$bench_root/bench/common/limit.c"
fi

need_tool() {
  if [ ! -x "$BIN/$1" ]; then
    echo "no $1 in $BIN (build the linux preset first, or set BIN=...)" >&2
    exit 1
  fi
}

# The middle value of a list of numbers, one a line.
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

declare -A MEDIAN
race() {
  local runs=$1 name start end i
  shift
  declare -A times
  for ((i = 1; i <= runs; i++)); do
    for name in "$@"; do
      if declare -F "prepare_$name" >/dev/null; then "prepare_$name"; fi
      start=$EPOCHREALTIME
      "$name" >"$bench_out" </dev/null
      end=$EPOCHREALTIME
      times[$name]+="$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.5f", b - a }') "
    done
  done
  for name in "$@"; do
    MEDIAN[$name]=$(printf '%s\n' ${times[$name]} | median)
  done
}

# a / b with two decimals.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# Peak resident memory (KB) of one run of a command: peak_kb [-C DIR] [-i INPUT] CMD...
# (standard input from INPUT, else /dev/null; standard output discarded).
peak_kb() {
  local dir=. input=/dev/null f
  while [ $# -gt 0 ]; do
    case $1 in
      -C) dir=$2; shift 2 ;;
      -i) input=$2; shift 2 ;;
      *) break ;;
    esac
  done
  f=$(mktemp)
  (cd "$dir" && /usr/bin/time -f %M -o "$f" "$@" >/dev/null <"$input") || true
  tail -n1 "$f"
  rm -f "$f"
}

# Prints one row: the label, the median seconds of each name, and the ratios of the first
# name against each of the others.
report() {
  local label=$1 first=$2 name line
  shift 2
  line=$(printf '%-44s %s %.3fs' "$label" "$first" "${MEDIAN[$first]}")
  for name in "$@"; do
    line+=$(printf ' | %s %.3fs (%s×)' "$name" "${MEDIAN[$name]}" "$(ratio "${MEDIAN[$first]}" "${MEDIAN[$name]}")")
  done
  echo "$line"
}

# A quote file of SIZE MB into DIR (once): DIR/zitate.001 with count line, DIR/nocount
# the same quotes without it, DIR/count their number and DIR/last the last quote as zitat
# prints it.
make_quote_data() {
  local dir=$1 mb=$2
  if [ ! -f "$dir/zitate.001" ] || [ ! -f "$dir/nocount" ] || [ ! -f "$dir/count" ]; then
    mkdir -p "$dir"
    echo "generating a quote file of $mb MB in $dir ..." >&2
    python3 "$bench_root/bench/zitat/make_quote_file.py" "$dir/zitate.001" "$mb" "$dir/last" >"$dir/count"
    tail -c +$(($(head -n1 "$dir/zitate.001" | wc -c) + 1)) "$dir/zitate.001" >"$dir/nocount"
  fi
  cat "$dir/zitate.001" "$dir/nocount" >/dev/null  # into the page cache
}

# The start of a benchmark of TOOL with the arguments [SIZE] [RUNS]: sets size (DEFAULT)
# and runs (9), and stops when the tool is not built.
bench_start() {
  need_tool "$1"
  size=${3:-$2}
  runs=${4:-9}
}

# The quote data of SIZE MB and of a tenth of that (see make_quote_data): big and small
# name their folders.
quote_inputs() {
  local small_size
  small_size=$(awk -v s="$1" 'BEGIN { print s / 10 }')
  big=$BENCH_DIR/quotes-${1}mb
  small=$BENCH_DIR/quotes-${small_size}mb
  make_quote_data "$big" "$1"
  make_quote_data "$small" "$small_size"
}
