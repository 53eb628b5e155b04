#!/usr/bin/env bash
# Builds the portable program, without X11 and without POSIX calls (RULER_X11=OFF,
# RULER_POSIX=OFF: Qt alone), into build-nox11/, checks that nothing under platform/x11
# or platform/posix was compiled into it, and runs its unit tests under Qt's offscreen
# platform.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-nox11 -DCMAKE_BUILD_TYPE=Release -DRULER_WERROR=ON -DRULER_X11=OFF -DRULER_POSIX=OFF \
  -DRULER_BUILD_BENCH=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
if grep -E '"file": ".*/platform/(x11|posix)/' build-nox11/compile_commands.json; then
  echo "test-nox11: the portable build compiles the files above" >&2
  exit 1
fi
cmake --build build-nox11 -j"$(nproc)"
QT_QPA_PLATFORM=offscreen ctest --test-dir build-nox11 --output-on-failure -j"$(nproc)"
