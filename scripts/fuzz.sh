#!/usr/bin/env bash
# Builds the INI reader and writer's libFuzzer target with clang, ASan and UBSan into
# build-fuzz/ and runs it from tests/fuzz/corpus for a minute (or the seconds given).
# The corpus in the tree stays as it is; new inputs go to a folder that is thrown away.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is not installed, skipped"
  exit 0
fi
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DRULER_WERROR=ON -DRULER_BUILD_FUZZ=ON -DRULER_BUILD_TESTS=OFF -DRULER_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target ini_fuzz
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build-fuzz/tests/fuzz/ini_fuzz -max_total_time="$seconds" -max_len=4096 -timeout=10 \
  -print_final_stats=1 -artifact_prefix=build-fuzz/ "$work" tests/fuzz/corpus
