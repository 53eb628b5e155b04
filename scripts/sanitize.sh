#!/usr/bin/env bash
# Builds the unit tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and runs them: a memory error, a leak or undefined behaviour fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DRULER_WERROR=ON -DRULER_SANITIZE=ON \
  -DRULER_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$(nproc)" --target unit_tests
# Qt is built without frame pointers, so only the slow unwinder sees the Qt frames
# that the suppressions name.
export ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0
export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The end-to-end test runs the program of the main build; the unprivileged entry
# repeats the read-only cases, which need no sanitizer.
ctest --test-dir build-asan --output-on-failure -j"$(nproc)" -E 'end_to_end|unprivileged'
