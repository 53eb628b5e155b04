#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ and runs them: a memory error, a leak or undefined behaviour fails
# the run. The unit tests run first, then the end-to-end scripts on the sanitized program.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DRULER_WERROR=ON -DRULER_SANITIZE=ON \
  -DRULER_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$(nproc)"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Qt is built without frame pointers, so only the slow unwinder sees the Qt frames
# that the suppressions name. The unprivileged entry repeats the read-only cases, which
# need no sanitizer.
ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0 LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/lsan.supp \
  ctest --test-dir build-asan --output-on-failure -j"$(nproc)" -E 'end_to_end|unprivileged'
# The leak check at the program's _Exit can hang in the sanitizer's own allocator lock
# while Qt's D-Bus thread allocates; leaks are the unit tests' part.
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan --output-on-failure -R end_to_end
