#!/usr/bin/env bash
# Runs clang-tidy with the project's .clang-tidy checks on the C++ source
# files a change touches (since BASE, by default the last commit), on the
# files named, or with --all on every source file. Needs a configured
# build/ (its compile_commands.json): run scripts/setup.sh first.
# The compile commands are GCC's: a warning option clang does not know
# (GCC 12's -Wno-restrict) is passed over, not an error. Clang reads
# -Wconversion as taking in sign conversion, which GCC's (the compiler the
# program ships from) does not in C++, so that one is left out here too.
# Usage: scripts/tidy.sh [--all | --base REV | FILE...]
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/compile_commands.json ] || { echo "tidy: configure build/ first (scripts/setup.sh)" >&2; exit 2; }
command -v clang-tidy >/dev/null || { echo "tidy: clang-tidy is not installed (apt-get install clang-tidy)" >&2; exit 2; }

base=HEAD~1
files=()
case "${1:-}" in
  --all) mapfile -t files < <(git ls-files 'src/*.cpp' 'tests/*.cpp' 'bench/*.cpp' 'tools/*.cpp') ;;
  --base) base="$2"; shift 2 ;;
  "") ;;
  *) files=("$@") ;;
esac
if [ ${#files[@]} -eq 0 ]; then
  # Headers are checked through the files that include them.
  mapfile -t files < <(git diff --name-only --diff-filter=d "$base" -- 'src/*.cpp' 'tests/*.cpp' 'bench/*.cpp' 'tools/*.cpp')
fi
[ ${#files[@]} -gt 0 ] || { echo "tidy: no C++ source file to check"; exit 0; }

printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 1 clang-tidy -p build --quiet --extra-arg=-Wno-unknown-warning-option \
  --extra-arg=-Wno-sign-conversion 2>/dev/null >build/tidy.log || {
  grep -E 'warning:|error:' build/tidy.log | sort -u
  exit 1
}
echo "tidy: ${#files[@]} files clean"
