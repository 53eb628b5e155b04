#!/usr/bin/env bash
# Runs a test binary as an unprivileged user when started as root, so that read-only
# files and folders really refuse writes.
set -euo pipefail
if [[ $(id -u) -ne 0 ]]; then
  exec "$@"
fi
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
cp "$1" "$copy/"
chown -R 65534:65534 "$copy"
shift
cd "$copy"
HOME="$copy" exec setpriv --reuid=65534 --regid=65534 --clear-groups "$copy"/unit_tests "$@"
