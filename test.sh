#!/usr/bin/env bash
# Set-up, the builds (normal with warnings as errors, address/undefined-sanitized, and
# thread-sanitized for the search tests), their tests, the fuzz harnesses for 15 s each, and
# the headless packaged self-check. The sanitized builds reuse the normal build's package and
# build no benchmarks.
#
# The log is short: one line per stage with its time, one line per failing test and a summary
# per build, one line per fuzz harness. A failing stage prints its whole output; every stage's
# output stays in build/test-logs/.
#
# Builds overlap the tests before them at low priority: the sanitized tree compiles while the
# normal tests run, the thread-sanitized tree and the fuzz harnesses while the sanitized tests
# run, so no core waits on the slowest test of a stage. The tests of a sanitized tree start
# as soon as it is built, alongside whatever runs then.
set -euo pipefail
cd "$(dirname "$0")"

JOBS=$(nproc)
LOGS=build/test-logs
STARTED=$SECONDS
TIMES=()

mkdir -p "$LOGS"
rm -f "$LOGS"/*.status

# stage NAME COMMAND...: runs COMMAND with its output in the log NAME.log, and prints its time;
# on failure prints that output and stops.
stage() {
  local name=$1; shift
  local start=$SECONDS status=0
  "$@" >"$LOGS/$name.log" 2>&1 || status=$?
  report "$name" "$status" $((SECONDS - start))
}

# report NAME STATUS SECONDS [NOTE]: the line of a finished stage; a failed one prints its log
# and stops.
report() {
  local name=$1 status=$2 took=$3 note=${4:-}
  TIMES+=("$(printf '%-14s %5d s%s' "$name" "$took" "$note")")
  if [ "$status" -ne 0 ]; then
    echo "$name: FAILED after $took s (exit $status); its output ($LOGS/$name.log):"
    cat "$LOGS/$name.log"
    exit 1
  fi
  printf '%-14s ok   %5d s%s\n' "$name" "$took" "$note"
}

# BACKGROUND[NAME] is the process group of a stage started with in_background.
declare -A BACKGROUND
stop_background() {
  local pid
  for pid in "${BACKGROUND[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
}
trap stop_background EXIT

# in_background NAME [--after STAGE] COMMAND...: starts stage NAME and goes on; a build runs at
# low priority. With --after (the tests of a tree), COMMAND starts once the background stage
# STAGE has passed, at normal priority, sharing the cores with the tests running then. finish
# NAME waits for it and reports it as stage does.
in_background() {
  local name=$1 after=""; shift
  if [ "$1" = --after ]; then after=$2; shift 2; fi
  set -m
  (
    status=0
    [ -n "$after" ] || renice -n 10 -p "$BASHPID" >/dev/null
    if [ -n "$after" ]; then
      while [ ! -f "$LOGS/$after.status" ]; do sleep 1; done
      read -r status _ <"$LOGS/$after.status"
      [ "$status" -eq 0 ] || echo "not run: $after failed" >"$LOGS/$name.log"
    fi
    start=$SECONDS
    if [ "$status" -eq 0 ]; then "$@" </dev/null >"$LOGS/$name.log" 2>&1 || status=$?; fi
    echo "$status $((SECONDS - start))" >"$LOGS/$name.status"
  ) &
  BACKGROUND[$name]=$!
  set +m
}

# finish NAME [--tests]: a test stage's log ends in its summary, which goes on its line.
finish() {
  local name=$1 status took note="  (alongside)"
  wait "${BACKGROUND[$name]}" || true
  unset "BACKGROUND[$name]"
  read -r status took <"$LOGS/$name.status" || { status=1 took=0; }
  if [ "${2:-}" = --tests ] && [ "$status" -eq 0 ]; then
    head -n -1 "$LOGS/$name.log"
    note="  (alongside) $(tail -n 1 "$LOGS/$name.log")"
  fi
  report "$name" "$status" "$took" "$note"
}

# configured DIR OPTIONS...: whether DIR was configured with each -DNAME=VALUE of OPTIONS.
configured() {
  local cache=$1/CMakeCache.txt option entry; shift
  [ -f "$cache" ] && [ -f "$(dirname "$cache")/build.ninja" ] || return 1
  for option; do
    entry=${option#-D}
    awk -v name="${entry%%=*}" -v value="${entry#*=}" -F= '
      { key = $1; sub(/:.*/, "", key) }
      key == name { sub(/^[^=]*=/, ""); found = ($0 == value) }
      END { exit found ? 0 : 1 }' "$cache" || return 1
  done
}

# configure_and_build DIR [cmake options...] [--target TARGET]: a tree configured with these
# options is only built; its build reconfigures it when a CMakeLists.txt or a folder changed.
configure_and_build() {
  local dir=$1; shift
  local options=() targets=()
  while [ $# -gt 0 ]; do
    if [ "$1" = --target ]; then targets+=(--target "$2"); shift 2; else options+=("$1"); shift; fi
  done
  if ! configured "$dir" "${options[@]}"; then
    cmake -S . -B "$dir" -G Ninja "${options[@]}"
  fi
  cmake --build "$dir" -j "$JOBS" "${targets[@]}"
}

# run_tests DIR [-R REGEX]: the tests ctest lists for a build, a few processes per test program
# (tools/run_tests.py): one line per failing test, the output of each, and a summary last.
run_tests() {
  python3 tools/run_tests.py "$1" -j "$JOBS" "${@:2}"
}

# tests NAME DIR [-R REGEX]: runs a build's tests as a stage; prints one line per failing test,
# the output of each, and a summary.
tests() {
  local name=$1 dir=$2; shift 2
  local log="$LOGS/$name.log" start=$SECONDS status=0
  run_tests "$dir" "$@" >"$log" 2>&1 || status=$?
  local took=$((SECONDS - start))
  TIMES+=("$(printf '%-14s %5d s' "$name" "$took")")
  if [ "$status" -ne 0 ]; then
    echo "$name: FAILED after $took s:"
    cat "$log"
    exit 1
  fi
  head -n -1 "$log"
  printf '%-14s ok   %5d s  %s\n' "$name" "$took" "$(tail -n 1 "$log")"
}

stage setup ./setup.sh

stage release-build configure_and_build build -DCMAKE_BUILD_TYPE=Release -DSKV_WERROR=ON

# The sanitized tests start as soon as their tree is built: in a tree built before, alongside
# the normal tests.
in_background asan-build configure_and_build build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKV_WERROR=ON \
  -DSKV_SANITIZE=ON -DSKV_BENCHMARKS=OFF -DSKV_PACKAGE_DIR="$PWD/build/assets"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  in_background asan-tests --after asan-build run_tests build-asan
tests release-tests build
finish asan-build

# The thread-sanitized tree holds only the tests that start the computer's aim search on its
# worker task.
in_background tsan-build configure_and_build build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKV_WERROR=ON \
  -DSKV_SANITIZE_THREAD=ON -DSKV_PACKAGE_DIR="$PWD/build/assets" --target tests_search
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  in_background tsan-tests --after tsan-build run_tests build-tsan -R 'CpuTurn|CpuAgainstCpu'
in_background fuzz-build ./fuzz.sh --build-only
finish asan-tests --tests
finish tsan-build
finish tsan-tests --tests
finish fuzz-build

# One line per harness, so its table goes to the log as well as here.
fuzz_start=$SECONDS
if ! ./fuzz.sh --no-build 15 2>&1 | tee "$LOGS/fuzz.log"; then
  echo "fuzz: FAILED after $((SECONDS - fuzz_start)) s"
  exit 1
fi
TIMES+=("$(printf '%-14s %5d s' fuzz $((SECONDS - fuzz_start)))")
printf '%-14s ok   %5d s\n' fuzz $((SECONDS - fuzz_start))

# The packaged self-check, headless, on the package just forged: its profile lies in a fresh
# temporary folder that goes afterwards, never in the player's own files.
self_check() {
  local version folder status=0
  version=$(./build/skorvane-talvik --version | awk '{print $NF}')
  folder=$(mktemp -d /tmp/skorvane-package-XXXXXXXX)
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
    ./build/skorvane-talvik --ci-smoke --ci-version "$version" --ci-profile "$folder/ci-profile.json" || status=$?
  rm -rf "$folder"
  return "$status"
}

./build/skorvane-talvik --version
stage self-check self_check
echo "All tests passed in $((SECONDS - STARTED)) s:"
printf '  %s\n' "${TIMES[@]}"
