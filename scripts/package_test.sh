#!/usr/bin/env bash
# Builds the Debian package from a configured and built build folder, unpacks
# it into a fresh root and runs both programs from there, as a user with an
# empty home would; then runs the command line from a moved copy of the
# unpacked tree and from `cmake --install` into a prefix.
# Usage: scripts/package_test.sh BUILD_FOLDER   (run by ctest as Package.*)
set -euo pipefail
build="$(cd "${1:?usage: package_test.sh BUILD_FOLDER}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

( cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ) || { cat "$work/cpack.log" >&2; fail "cpack -G DEB"; }
deb=$(ls "$work"/out/nettora_*.deb)
echo "package: $(basename "$deb")"

# What dpkg-shlibdeps found, plus the plugins Qt loads at run time.
depends=$(dpkg-deb -f "$deb" Depends)
for need in libqt6widgets6 libqt6sql6 libqt6pdfwidgets6 libqt6sql6-sqlite fonts-dejavu-core libstdc++6; do
  [[ ", $depends," == *", $need"[\ ,]* ]] || fail "Depends lacks $need: $depends"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
for f in usr/bin/nettora usr/bin/nettora-cli usr/share/man/man1/nettora-cli.1.gz \
         usr/lib/nettora/{nettora-cli-print.so,nettora-help.so,nettora-charts.so} \
         usr/share/nettora/{Settings.db,Crysprin.db,Netra.jpg,NR2015Help.pdf,Nettora.rpt} \
         usr/share/icons/hicolor/{16x16,32x32,48x48,256x256}/apps/nettora.png; do
  [ -s "$root/$f" ] || fail "the package has no $f"
done
# The packaged databases are the ones their SQL makes, whatever the build
# folder's working copies hold.
for db in Settings Crysprin; do
  sql="$(dirname "$0")/../data/$(tr '[:upper:]' '[:lower:]' <<<"$db").sql"
  sqlite3 -bail "$work/$db.clean" ".read $sql" >/dev/null
  [ "$(sqlite3 "$root/usr/share/nettora/$db.db" .dump)" = "$(sqlite3 "$work/$db.clean" .dump)" ] \
    || fail "the package's $db.db is not the one its SQL makes"
done
desktop="$root/usr/share/applications/nettora.desktop"
grep -qx 'Name=Nettora 2015' "$desktop" && grep -qx 'Categories=Office;Finance;' "$desktop" \
  && grep -qx 'Icon=nettora' "$desktop" && grep -qx 'Exec=nettora' "$desktop" || fail "desktop entry: $(cat "$desktop")"

# A user of the installed program: an empty home, the databases made there.
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
userdb="$XDG_DATA_HOME/Nettora/Nettora 2015"

# The desktop program starts, finds its files and keeps running until stopped.
status=0
QT_QPA_PLATFORM=offscreen timeout 6 "$root/usr/bin/nettora" >"$work/gui.log" 2>&1 || status=$?
[ "$status" -eq 124 ] || { cat "$work/gui.log" >&2; fail "nettora ended with status $status before it was stopped"; }
if grep -E 'not found|could not' "$work/gui.log" >&2; then fail "nettora reported missing files"; fi
[ -s "$userdb/Settings.db" ] && [ -s "$userdb/Crysprin.db" ] || fail "nettora made no databases in $userdb"
cmp -s "$userdb/Settings.db" "$root/usr/share/nettora/Settings.db" || fail "the user's Settings.db is not the shipped one"
echo "nettora started and made the user's databases"

expect_tax() {
  local out
  out=$("$1" income-tax --income 300000 --age 40) || fail "$1 income-tax"
  grep -Eq 'Tax after rebate +R 51 421.00' <<<"$out" || fail "$1 income-tax printed: $out"
}
expect_tax "$root/usr/bin/nettora-cli"
echo "nettora-cli income-tax from the package: R 51 421.00"

# A moved install still finds its templates; its print goes to the user's copy.
shipped_print=$(md5sum <"$root/usr/share/nettora/Crysprin.db")
user_print=$(md5sum <"$userdb/Crysprin.db")
mkdir -p "$work/moved/opt"
mv "$root/usr" "$work/moved/opt/nettora"
"$work/moved/opt/nettora/bin/nettora-cli" package --direction gross-to-net --period monthly --amount 20000 \
  --pdf "$work/package.pdf" >/dev/null || fail "nettora-cli package --pdf from a moved install"
[ -s "$work/package.pdf" ] || fail "no PDF from a moved install"
[ "$(md5sum <"$work/moved/opt/nettora/share/nettora/Crysprin.db")" = "$shipped_print" ] \
  || fail "the print changed the installed Crysprin.db"
[ "$(md5sum <"$userdb/Crysprin.db")" != "$user_print" ] || fail "the print did not reach the user's Crysprin.db"
echo "a moved install prints its report"

cmake --install "$build" --prefix "$work/prefix" >/dev/null
expect_tax "$work/prefix/bin/nettora-cli"
echo "nettora-cli income-tax from cmake --install: R 51 421.00"
