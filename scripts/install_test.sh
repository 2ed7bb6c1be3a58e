#!/usr/bin/env bash
# An install takes the databases as made from the shipped SQL, never the
# build folder's working copies: makes a print in the build folder (as anyone
# running the program from there does), installs into a prefix and checks
# that the installed Crysprin.db and Settings.db hold exactly what the SQL
# makes, no print among it. The build folder's working copy is put back
# afterwards.
# Usage: scripts/install_test.sh BUILD_FOLDER   (run by ctest as Install.*)
set -euo pipefail
build="$(cd "${1:?usage: install_test.sh BUILD_FOLDER}" && pwd)"
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
working="$build/bin/Crysprin.db"
cp -p "$working" "$work/working-copy.db"
restore() {
  cp -p "$work/working-copy.db" "$working.restore" && mv -f "$working.restore" "$working"
  rm -rf "$work"
}
trap restore EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

clean_dump() { # the database its SQL file makes, as SQL text
  rm -f "$work/clean.db"
  sqlite3 -bail "$work/clean.db" ".read $source_dir/data/$1" >/dev/null
  sqlite3 "$work/clean.db" .dump
}

"$build/bin/nettora-cli" period --kind monthly --age 40 --salary 23456.78 --name "P. Rivate" \
  --pdf "$work/print.pdf" >/dev/null || fail "the print in the build folder"
[[ "$(sqlite3 "$working" .dump)" == *"P. Rivate"* ]] || fail "the print did not reach the build folder's Crysprin.db"

cmake --install "$build" --prefix "$work/prefix" >/dev/null
installed="$work/prefix/share/nettora"
[[ "$(sqlite3 "$installed/Crysprin.db" .dump)" != *"P. Rivate"* ]] \
  || fail "the installed Crysprin.db holds the build folder's print"
[ "$(sqlite3 "$installed/Crysprin.db" .dump)" = "$(clean_dump crysprin.sql)" ] \
  || fail "the installed Crysprin.db is not the one crysprin.sql makes"
[ "$(sqlite3 "$installed/Settings.db" .dump)" = "$(clean_dump settings.sql)" ] \
  || fail "the installed Settings.db is not the one settings.sql makes"
echo "the install holds the clean databases, with no print from the build folder"
