#!/usr/bin/env bash
# Builds every preset and runs all tests: linux, linux-asan, linux-gtk2, win64, win32 (the
# Windows tests under Wine, the window tests under Xvfb) and fuzz (each fuzz target for a
# few seconds). linux-gtk2 builds only what GTK 2 changes (the GTK widgetset, the Linux
# viewers, their window tests: the targets of its build preset) and runs the window tests. Checks that every C/C++ file is formatted by .clang-format and built in some
# preset. Ends with the line "N passed, M failed" and a non-zero exit code when anything
# failed.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$(pwd)

bash scripts/setup.sh || { echo "setup failed"; exit 1; }

presets=(linux linux-asan linux-gtk2 win64 win32 fuzz)
# The tests a preset runs when not all (ctest -L).
declare -A labels=([linux-gtk2]=gui)
mkdir -p build
jobs=$(nproc)

for p in "${presets[@]}"; do
  echo "=== build $p"
  if ! cmake --preset "$p" >"build/configure-$p.log" 2>&1; then
    cat "build/configure-$p.log"; echo "configure of $p failed"; echo "0 passed, 1 failed"; exit 1
  fi
  rm -f "build/configure-$p.log"
  if ! cmake --build --preset "$p" -j "$jobs"; then
    echo "build of $p failed"; echo "0 passed, 1 failed"; exit 1
  fi
done

# A display for the window tests (Wine and GTK); Xvfb without a window manager.
xvfb_pid=""
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  for n in $(seq 90 120); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    break
  done
fi

# One Wine prefix inside build/, with its persistent server.
export WINEPREFIX="$root/build/wineprefix"
bash cmake/wine-setup.sh

total_pass=0
total_fail=0
# check <name> <command...>: one more passed or failed check, with its output on failure.
check() {
  local name=$1 log="build/$1.log"
  shift
  echo "=== check $name"
  if "$@" >"$log" 2>&1; then
    total_pass=$((total_pass + 1))
  else
    head -n 60 "$log"; echo "check $name failed"
    total_fail=$((total_fail + 1))
  fi
}

# The repository's C/C++ files (tracked and new ones), never the CMake files.
mapfile -t sources < <(git ls-files --cached --others --exclude-standard \
  '*.c' '*.cc' '*.cpp' '*.h' '*.hpp')
unformatted_sources() {
  [ ${#sources[@]} -gt 0 ] || { echo "no C/C++ files found (not a git checkout?)"; return 1; }
  clang-format --dry-run -Werror "${sources[@]}" </dev/null
}
check format unformatted_sources

# Every source file is compiled in at least one preset: none is left out of the lists.
unbuilt_sources() {
  local missing=0 f p databases=()
  for p in "${presets[@]}"; do databases+=("build/$p/compile_commands.json"); done
  for f in "${sources[@]}"; do
    case "$f" in *.c | *.cc | *.cpp) ;; *) continue ;; esac
    if ! grep -qF "\"file\": \"$root/$f\"" "${databases[@]}"; then
      echo "not built in any preset: $f"; missing=1
    fi
  done
  return "$missing"
}
check sources unbuilt_sources

for p in "${presets[@]}"; do
  echo "=== test $p"
  log="build/$p/ctest.log"
  label_args=()
  [ -n "${labels[$p]:-}" ] && label_args=(-L "${labels[$p]}")
  ctest --test-dir "build/$p" -j "$jobs" "${label_args[@]}" --output-on-failure --timeout 300 \
    >"$log" 2>&1
  tail -n 25 "$log"
  summary=$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
  if [ -z "$summary" ]; then
    echo "no test summary for $p"
    total_fail=$((total_fail + 1))
    continue
  fi
  failed=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$summary")
  all=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\2/' <<<"$summary")
  total_pass=$((total_pass + all - failed))
  total_fail=$((total_fail + failed))
done

wineserver -k </dev/null >/dev/null 2>&1 || true
[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null

echo "$total_pass passed, $total_fail failed"
[ "$total_fail" -eq 0 ]
