#!/usr/bin/env bash
# Builds the program (Release) and its Debian package, nettora_VERSION_ARCH.deb,
# into build/. Install it with: sudo apt install ./build/nettora_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh Release
( cd build && cpack -G DEB )
ls build/nettora_*.deb
