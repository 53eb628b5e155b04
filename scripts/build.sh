#!/usr/bin/env bash
# Configures and builds everything into build/ (the program is build/ruler).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DRULER_WERROR=ON >/dev/null
cmake --build build -j"$(nproc)"
