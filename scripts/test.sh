#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DTRELVO2_SANITIZE=ON -DTRELVO2_BUILD_APP=ON -DTRELVO2_BUILD_TESTS=ON >/dev/null
cmake --build build-test -j2
# Every fuzz target for a short while on its seeds.
scripts/fuzz.sh 5
export QT_QPA_PLATFORM=offscreen
# Qt's and fontconfig's own allocations outlive main; leak reports would be theirs, not ours.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --test-dir build-test --output-on-failure -j2 --timeout 300
