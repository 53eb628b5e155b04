#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the source layout check, the
# portable build without X11 or POSIX and its unit tests, the INI fuzz target for a minute, the unit tests
# under ASan and UBSan, the unit and end-to-end tests, then the Debian package, which
# lintian must pass without an error.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
scripts/build.sh
scripts/test-nox11.sh
scripts/fuzz.sh
scripts/sanitize.sh
ctest --test-dir build --output-on-failure
scripts/package.sh
