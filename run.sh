#!/usr/bin/env bash
# Builds the program and starts it beside the sample data in build/Data/.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
if [ ! -x build/bin/ohmplot ]; then
  echo "Built the libraries and tests; the program target does not exist yet."
  exit 0
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display. Start it under a virtual one, e.g.: xvfb-run -s '-screen 0 1280x800x24' ./run.sh"
  exit 1
fi
cd build/bin
exec ./ohmplot "$@"
