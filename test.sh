#!/usr/bin/env bash
# Set-up, both builds (normal with warnings as errors, and sanitized), every test, the fuzz
# harnesses for 15 s each, and the headless self-check when the program offers it.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh

JOBS=$(nproc)

build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@"
  cmake --build "$dir" -j "$JOBS"
}

build build -DCMAKE_BUILD_TYPE=Release -DSKV_WERROR=ON
ctest --test-dir build --output-on-failure -j "$JOBS"

build build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKV_WERROR=ON -DSKV_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$JOBS"

./fuzz.sh 15

./build/skorvane-talvik --version
if ./build/skorvane-talvik --help 2>/dev/null | grep -q -- '--ci-smoke'; then
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
    ./build/skorvane-talvik --ci-smoke
fi
echo "All tests passed."
