#!/usr/bin/env bash
# Sets everything up, builds the program as it ships (Release) with warnings
# as errors, runs the whole suite through ctest on that build, then builds
# it with assertions and runs it again under AddressSanitizer and
# UndefinedBehaviorSanitizer. The optimiser raises warnings a Debug build
# never sees, so the tested build is the shipped one.
set -euo pipefail
cd "$(dirname "$0")/.."
export NETTORA_WERROR=ON
scripts/setup.sh Release
# Figures must read and show the same whatever the system's locale: the
# suite runs some of them under locales that write a decimal comma.
for loc in de_DE fr_FR; do
  if ! locale -a 2>/dev/null | grep -qix "$loc.utf8"; then
    sudo_cmd=""
    [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
    $sudo_cmd localedef -i "$loc" -f UTF-8 "$loc.UTF-8"
  fi
done
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j2

if [ "${NETTORA_SKIP_SANITIZE:-}" != "1" ]; then
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNETTORA_SANITIZE=ON -DNETTORA_WERROR=ON
  cmake --build build-asan
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j2
fi
