#!/usr/bin/env bash
# Builds the fuzz targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer)
# into build-fuzz/ and runs each on its corpus, two at a time.
# Usage: scripts/fuzz.sh [SECONDS [RUNS]]
#   SECONDS  how long each target runs (default 30)
#   RUNS     stop a target after this many executions instead (0: no limit)
# New inputs a run finds go to build-fuzz/corpus/<target>; the committed
# seeds in fuzz/corpus/<target> are only read. A finding stops its target:
# the input is kept as build-fuzz/findings/<target>-crash-*, and the script
# fails. Each target's executions and time are written to
# build-fuzz/counts.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
runs="${2:-0}"

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DNETTORA_FUZZ=ON \
  -DNETTORA_WERROR=ON >/dev/null
cmake --build build-fuzz

mkdir -p build-fuzz/findings build-fuzz/logs
: >build-fuzz/counts.txt
targets=$(cd fuzz/corpus && ls)

run_one() {
  local t=$1 dict=()
  mkdir -p "build-fuzz/corpus/$t"
  [ -f "fuzz/dict/$t.dict" ] && dict=(-dict="fuzz/dict/$t.dict")
  local args=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=3072 -print_final_stats=1
              -artifact_prefix="build-fuzz/findings/$t-" "${dict[@]}")
  [ "$runs" != 0 ] && args+=(-runs="$runs")
  local status=0
  QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1 \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "build-fuzz/fuzz/bin/fuzz_$t" "${args[@]}" "build-fuzz/corpus/$t" "fuzz/corpus/$t" \
    >"build-fuzz/logs/$t.log" 2>&1 || status=$?
  local execs time
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/logs/$t.log" | grep -o '[0-9]*$' || echo "?")
  time=$(grep -o 'Done [0-9]* runs in [0-9]* second' "build-fuzz/logs/$t.log" | grep -o 'in [0-9]*' | grep -o '[0-9]*' || echo "?")
  echo "$t executions=$execs seconds=$time status=$status" | tee -a build-fuzz/counts.txt
  if [ "$status" -ne 0 ]; then
    tail -40 "build-fuzz/logs/$t.log" >&2
    return 1
  fi
}

failed=0
set -- $targets
while [ $# -gt 0 ]; do
  run_one "$1" & first=$!
  second=""
  if [ $# -gt 1 ]; then run_one "$2" & second=$!; fi
  wait "$first" || failed=1
  [ -z "$second" ] || wait "$second" || failed=1
  shift; [ $# -gt 0 ] && shift
done
[ "$failed" -eq 0 ] || { echo "FAILED: a fuzz target found a fault (see build-fuzz/findings)" >&2; exit 1; }
echo "fuzz: every target ran ${seconds} s without a finding"
