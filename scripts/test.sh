#!/usr/bin/env bash
# Sets everything up, builds with assertions and warnings as errors, runs the
# whole suite through ctest, then builds and runs it again under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
export NETTORA_WERROR=ON
scripts/setup.sh Debug
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j2

if [ "${NETTORA_SKIP_SANITIZE:-}" != "1" ]; then
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNETTORA_SANITIZE=ON -DNETTORA_WERROR=ON
  cmake --build build-asan
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j2
fi
