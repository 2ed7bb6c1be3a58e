#!/usr/bin/env bash
# An install takes the databases as made from the shipped SQL, never the
# build folder's working copies: makes a print in the build folder (as anyone
# running the program from there does), installs into a prefix and checks
# that the installed Crysprin.db and Settings.db hold exactly what the SQL
# makes, no print among it. The build folder's working copy is put back
# afterwards. Then the installed program refuses to print over its own files.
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

# The installed program never prints over its own files, in bin or in
# share/nettora, named plainly, through a link or through "..".
export HOME="$work/home" XDG_DATA_HOME="$work/home/data"
ln -s "$work/prefix/bin/nettora" "$work/harmless.pdf"
for target in "$work/prefix/bin/nettora-cli" "$work/prefix/share/nettora/NR2015Help.pdf" \
              "$work/prefix/bin/../share/nettora/Netra.jpg" "$work/harmless.pdf" "$work/prefix/bin/new.pdf"; do
  before=$(md5sum <"$(readlink -f "$target")" 2>/dev/null || true)
  status=0
  "$work/prefix/bin/nettora-cli" quick-tax --income 240000 --age 40 --pdf "$target" >/dev/null 2>"$work/err" || status=$?
  [ "$status" -eq 2 ] || fail "--pdf $target: status $status, not 2"
  grep -q "the folder of the program's own files" "$work/err" || fail "--pdf $target: $(cat "$work/err")"
  [ "$(md5sum <"$(readlink -f "$target")" 2>/dev/null || true)" = "$before" ] || fail "--pdf $target changed it"
done
[ ! -e "$work/prefix/bin/new.pdf" ] || fail "a printout was added to the install's bin"
echo "the installed program refuses to print over its own files"
