#!/usr/bin/env bash
# Set-up, build the game and its package (no tests or benchmarks: ./test.sh builds those), and
# start it.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)" --target skorvane-talvik package
exec ./build/skorvane-talvik "$@"
