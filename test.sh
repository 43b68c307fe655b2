#!/usr/bin/env bash
# Set-up, the builds (normal with warnings as errors, address/undefined-sanitized, and
# thread-sanitized for the search tests), their tests, the fuzz harnesses for 15 s each, and
# the headless self-check when the program offers it.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh

JOBS=$(nproc)

# build DIR [cmake options...] [--target TARGET]
build() {
  local dir=$1; shift
  local options=() targets=()
  while [ $# -gt 0 ]; do
    if [ "$1" = --target ]; then targets+=(--target "$2"); shift 2; else options+=("$1"); shift; fi
  done
  cmake -S . -B "$dir" -G Ninja "${options[@]}"
  cmake --build "$dir" -j "$JOBS" "${targets[@]}"
}

build build -DCMAKE_BUILD_TYPE=Release -DSKV_WERROR=ON
ctest --test-dir build --output-on-failure -j "$JOBS"

build build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKV_WERROR=ON -DSKV_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$JOBS"

# The tests that start the computer's aim search on its worker task, under ThreadSanitizer
# (this build holds only their program).
build build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKV_WERROR=ON -DSKV_SANITIZE_THREAD=ON --target tests_search
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  ctest --test-dir build-tsan --output-on-failure -j "$JOBS" -R 'CpuTurn|CpuAgainstCpu'

./fuzz.sh 15

./build/skorvane-talvik --version
if ./build/skorvane-talvik --help 2>/dev/null | grep -q -- '--ci-smoke'; then
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
    ./build/skorvane-talvik --ci-smoke
fi
echo "All tests passed."
