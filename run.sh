#!/usr/bin/env bash
# Builds the program, its two libraries, Data/ and Help/ (not the tests) and
# starts the program beside the sample data in build/Data/.
set -euo pipefail
cd "$(dirname "$0")"
echo "Building ohmplot in build/ (the first build takes under a minute)..."
./setup.sh --quiet ohmplot copy_runtime_folders
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display. Start it under a virtual one, e.g.: xvfb-run -s '-screen 0 1280x800x24' ./run.sh"
  exit 1
fi
cd build/bin
exec ./ohmplot "$@"
