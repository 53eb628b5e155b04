#!/usr/bin/env bash
# Builds the program without X11 (RULER_X11=OFF, Qt alone) into build-nox11/ and runs its
# unit tests under Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-nox11 -DCMAKE_BUILD_TYPE=Release -DRULER_WERROR=ON -DRULER_X11=OFF \
  -DRULER_BUILD_BENCH=OFF >/dev/null
cmake --build build-nox11 -j"$(nproc)"
QT_QPA_PLATFORM=offscreen ctest --test-dir build-nox11 --output-on-failure -j"$(nproc)"
