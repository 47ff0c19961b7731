#!/usr/bin/env bash
# Sets up, builds and runs every test. Exits non-zero when any test fails.
#   1. the normal build: core tests, CLI golden tests, window tests (offscreen);
#   2. the core tests again under the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

scripts/build.sh build
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$(nproc)"

scripts/build.sh build-sanitize -DQUILLMARK_BUILD_UI=OFF -DQUILLMARK_BUILD_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)"
