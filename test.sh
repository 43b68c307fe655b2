#!/usr/bin/env bash
# Set-up, the builds (normal with warnings as errors, address/undefined-sanitized, and
# thread-sanitized for the search tests), their tests, the fuzz harnesses for 15 s each, and
# the headless packaged self-check. The sanitized builds reuse the normal build's package and
# build no benchmarks.
#
# The log is short: one line per stage with its time, one line per failing test and a summary
# per build, one line per fuzz harness. A failing stage prints its whole output; every stage's
# output stays in build/test-logs/.
set -euo pipefail
cd "$(dirname "$0")"

JOBS=$(nproc)
LOGS=build/test-logs
STARTED=$SECONDS
TIMES=()

mkdir -p "$LOGS"

# stage NAME COMMAND...: runs COMMAND with its output in the log NAME.log, and prints its time;
# on failure prints that output and stops.
stage() {
  local name=$1; shift
  local log="$LOGS/$name.log" start=$SECONDS status=0
  "$@" >"$log" 2>&1 || status=$?
  local took=$((SECONDS - start))
  TIMES+=("$(printf '%-14s %5d s' "$name" "$took")")
  if [ "$status" -ne 0 ]; then
    echo "$name: FAILED after $took s (exit $status); its output ($log):"
    cat "$log"
    exit 1
  fi
  printf '%-14s ok   %5d s\n' "$name" "$took"
}

# configure_and_build DIR [cmake options...] [--target TARGET]
configure_and_build() {
  local dir=$1; shift
  local options=() targets=()
  while [ $# -gt 0 ]; do
    if [ "$1" = --target ]; then targets+=(--target "$2"); shift 2; else options+=("$1"); shift; fi
  done
  cmake -S . -B "$dir" -G Ninja "${options[@]}"
  cmake --build "$dir" -j "$JOBS" "${targets[@]}"
}

# The failing tests of a ctest log, one line each, then the output of each in full.
report_failures() {
  awk '
    /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
      failing = ($0 !~ / Passed +[0-9.]+ sec$/)
      if (failing) { line = $0; sub(/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /, "", line); gsub(/ \.+/, "", line); sub(/ *\*\*\*/, ": ", line); gsub(/  +/, " ", line)
                     names[++count] = line; current = count }
      next
    }
    /^ *Start +[0-9]+: / { failing = 0; next }
    /^[0-9]+% tests passed/ { failing = 0 }
    failing { output[current] = output[current] $0 "\n" }
    END {
      for (i = 1; i <= count; i++) print "  FAILED " names[i]
      for (i = 1; i <= count; i++) printf "---- output of %s\n%s", names[i], output[i]
    }' "$1"
}

# tests NAME DIR [ctest options...]: runs a build's tests; prints one line per failing test, the
# output of each, and a summary.
tests() {
  local name=$1 dir=$2; shift 2
  local log="$LOGS/$name.log" start=$SECONDS status=0
  ctest --test-dir "$dir" --output-on-failure -j "$JOBS" "$@" >"$log" 2>&1 || status=$?
  local took=$((SECONDS - start))
  TIMES+=("$(printf '%-14s %5d s' "$name" "$took")")
  local summary
  summary=$(grep -E '^[0-9]+% tests passed' "$log" | tail -n 1 || true)
  if [ "$status" -ne 0 ] || [ -z "$summary" ]; then
    echo "$name: FAILED after $took s: ${summary:-no test ran}"
    report_failures "$log"
    [ -n "$summary" ] || cat "$log"
    echo "(the whole run: $log)"
    exit 1
  fi
  if grep -q 'The following tests did not run' "$log"; then
    echo "$name: tests that did not run:"
    sed -n '/The following tests did not run/,/^$/p' "$log" | tail -n +2
  fi
  printf '%-14s ok   %5d s  %s\n' "$name" "$took" "$summary"
}

stage setup ./setup.sh

stage release-build configure_and_build build -DCMAKE_BUILD_TYPE=Release -DSKV_WERROR=ON
tests release-tests build

stage asan-build configure_and_build build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKV_WERROR=ON -DSKV_SANITIZE=ON \
  -DSKV_BENCHMARKS=OFF -DSKV_PACKAGE_DIR="$PWD/build/assets"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  tests asan-tests build-asan

# The tests that start the computer's aim search on its worker task, under ThreadSanitizer
# (this build holds only their program).
stage tsan-build configure_and_build build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKV_WERROR=ON \
  -DSKV_SANITIZE_THREAD=ON -DSKV_PACKAGE_DIR="$PWD/build/assets" --target tests_search
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  tests tsan-tests build-tsan -R 'CpuTurn|CpuAgainstCpu'

# One line per harness, so its table goes to the log as well as here.
fuzz_start=$SECONDS
if ! ./fuzz.sh 15 2>&1 | tee "$LOGS/fuzz.log"; then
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
