#!/usr/bin/env bash
# Takes the README's screenshots on a virtual X server (xvfb-run) of
# 1366x768: the main window, and the monthly salary-package calculator with
# a calculation, into docs/screenshots/. Run it again after a change to the
# windows and commit the pictures.
# Usage: scripts/screenshots.sh   (builds build/ first if scripts/run.sh or scripts/test.sh has not)
set -euo pipefail
cd "$(dirname "$0")/.."
out=docs/screenshots

if [ "${1:-}" != "--on-display" ]; then
  missing=()
  for p in xvfb xauth xdotool; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    sudo_cmd=""
    [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
    $sudo_cmd apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
  [ -f build/build.ninja ] || scripts/setup.sh Release
  cmake --build build --target nettora nettora_screen_grab
  mkdir -p "$out"

  # A user who has turned the About box off, with no other settings.
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime"
  mkdir -p "$XDG_CONFIG_HOME/Nettora" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  printf '[General]\nViewAbout=false\n' >"$XDG_CONFIG_HOME/Nettora/Nettora 2015.conf"
  unset QT_QPA_PLATFORM
  xvfb-run -a -s "-screen 0 1366x768x24" bash "$0" --on-display
  exit
fi

# On the virtual display: start the program, wait for its window, grab.
build/bin/nettora &
program=$!
trap 'kill "$program" 2>/dev/null || true' EXIT
window=$(xdotool search --sync --onlyvisible --name '^Nettora 2015' | head -1)
sleep 2
# No window manager gives the window the keyboard: give it directly.
xdotool windowfocus --sync "$window"
build/tools/nettora_screen_grab "$out/main-window.png"

# Menu Nettora, Monthly; a net salary of R 20 000 a month at age 40.
xdotool key alt+n
sleep 0.5
xdotool key m
sleep 2
# The age field has the focus when the window opens; Return calculates.
xdotool type --delay 50 40
xdotool key Tab
xdotool type --delay 50 20000
xdotool key Tab Return
sleep 2
build/tools/nettora_screen_grab "$out/salary-package.png"
echo "Saved $out/main-window.png and $out/salary-package.png"
