#!/usr/bin/env bash
# Installs the Debian packages the program needs and builds it into build/.
# Usage: scripts/setup.sh [Debug|Release]   (run as root, or with sudo available)
set -euo pipefail
cd "$(dirname "$0")/.."
type="${1:-Release}"

mapfile -t pkgs < <(grep -v '^\s*#' scripts/packages.txt | grep -v '^\s*$')
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Warnings are errors when NETTORA_WERROR=ON (the test command sets it).
cmake -S . -B "build" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DNETTORA_WERROR="${NETTORA_WERROR:-OFF}"
cmake --build build
