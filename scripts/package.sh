#!/usr/bin/env bash
# Makes the Debian package from build/ (scripts/build.sh first) and checks it with lintian,
# which must report no error. The package is build/lintro-ruler_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/../build"
rm -f ./*.deb
cpack -G DEB >/dev/null
lintian -EvIL +pedantic --fail-on error ./*.deb
