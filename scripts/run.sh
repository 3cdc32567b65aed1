#!/usr/bin/env bash
# Builds the editor and starts it, with any arguments passed on (a file to open).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTRELVO2_BUILD_APP=ON -DTRELVO2_BUILD_TESTS=OFF >/dev/null
cmake --build build -j2
if [ -x build/src/app/trelvo2 ]; then
  if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: run it as 'xvfb-run scripts/run.sh', or use build/src/cli/trelvo2-cli." >&2
    exit 1
  fi
  exec build/src/app/trelvo2 "$@"
fi
build/src/cli/trelvo2-cli --help
build/src/cli/trelvo2-cli -c trim-right -c delete-empty-lines samples/sample.txt
