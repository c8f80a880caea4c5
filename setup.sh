#!/usr/bin/env bash
# Shared set-up of run.sh, test.sh and .ci/run: install what a fresh Debian 12
# machine lacks, then configure and build in build/. Installing is skipped
# when every package is already present, so a second run only rebuilds.
#   ./setup.sh                    builds everything (program, libraries, tests, benchmarks)
#   ./setup.sh --quiet TARGET...  builds only the targets named, printing the
#                                 build's output only when it fails
# With OHMPLOT_CI=1 the tools of the CI's sanitizer and fuzz runs are installed too.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake g++ make pkg-config qt6-base-dev qt6-translations-l10n libgl-dev libgtest-dev libgmock-dev
          libbenchmark-dev fonts-wqy-microhei fonts-liberation fontconfig xvfb xauth poppler-utils)
CI_PACKAGES=(clang)
if [ "${OHMPLOT_CI:-0}" = 1 ]; then PACKAGES+=("${CI_PACKAGES[@]}"); fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
fi

quiet=0
if [ "${1:-}" = --quiet ]; then quiet=1; shift; fi
targets=()
for target in "$@"; do targets+=(--target "$target"); done

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if [ $quiet = 1 ]; then
  log=build/build.log
  if ! cmake --build build -j"$(nproc)" "${targets[@]}" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "The build failed; its whole output is in $log."
    exit 1
  fi
else
  cmake --build build -j"$(nproc)" "${targets[@]}"
fi
