#!/usr/bin/env bash
# Builds the Debian package, installs it, and checks an installed copy as a
# regular user would use it: started through its desktop entry, it saves a
# constraint into the per-user data folder (the installed program folder is
# not writable for the user) and lists it in the "Constraints" menu after a
# restart. Run as root on a disposable machine: it installs the package and
# creates the user "qmcheck". A screenshot of the menu is left in $SHOTS.
set -euo pipefail
cd "$(dirname "$0")/.."
SHOTS=${SHOTS:-/tmp/quillmark-package-check}
mkdir -p "$SHOTS"

scripts/setup.sh
scripts/build.sh build
(cd build && cpack -G DEB > /dev/null)
deb=$(ls -t build/quillmark_*.deb | head -n 1)
echo "package: $deb"
dpkg-deb -I "$deb" | sed -n '/Depends/p'
apt-get install -y -qq "./$deb" > /dev/null

id qmcheck > /dev/null 2>&1 || useradd -m qmcheck
home=$(getent passwd qmcheck | cut -d: -f6)
rm -rf "$home/.local/share/Quillmark"

exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/quillmark.desktop)
echo "desktop entry runs: $exec_line"

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1280x900x24 > /dev/null 2>&1 &
xvfb=$!
app=""
cleanup() { [ -n "$app" ] && kill "$app" 2> /dev/null; kill "$xvfb" 2> /dev/null || true; }
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo > /dev/null 2>&1 && break; sleep 0.1; done

start_app() {
  runuser -u qmcheck -- env DISPLAY="$display" HOME="$home" XDG_RUNTIME_DIR=/tmp/qmcheck-runtime $exec_line > /dev/null 2>&1 &
  app=$!
  win=$(xdotool search --sync --onlyvisible --name '^Quillmark$' | head -n 1)
  xdotool windowactivate --sync "$win" 2> /dev/null || xdotool windowfocus --sync "$win"
  sleep 0.5
}

mkdir -p /tmp/qmcheck-runtime && chown qmcheck /tmp/qmcheck-runtime && chmod 700 /tmp/qmcheck-runtime
start_app
# Save the (empty) constraint under the name "installed": File > Save > Constraint.
xdotool key --window "$win" alt+f; sleep 0.3
xdotool key s; sleep 0.3
xdotool key c; sleep 0.7
xdotool type --delay 50 installed; xdotool key Return; sleep 0.7
kill "$app"; wait "$app" 2> /dev/null || true; app=""

save="$home/.local/share/Quillmark/save"
ls -l "$save"
test -f "$save/installed.constraint" && test -f "$save/installed.constraintTxt"
! test -e /usr/lib/quillmark/save
echo "saved into the per-user folder: $save"

start_app
# "&Clear" and "&Constraints" share their accelerator, so open the menu by a click on its title.
xdotool mousemove --window "$win" 117 8 click 1; sleep 0.7
import -window root "$SHOTS/constraints-menu.png"
echo "screenshot of the Constraints menu after a restart: $SHOTS/constraints-menu.png"

# The installed copy at work: forms typed, lines drawn one to one, converted, violations listed.
xdotool key Escape; sleep 0.3
for row in "30 pata" "92 pata" "118 ta"; do
  set -- $row
  xdotool mousemove --window "$win" 111 "$1" click 1; sleep 0.2
  xdotool type --delay 30 "$2"
done
xdotool key alt+r; sleep 0.3; xdotool key a; sleep 0.3
xdotool mousemove --window "$win" 18 143 click 1; sleep 0.8
xdotool mousemove --window "$win" 90 143 click 1; sleep 0.8
import -window root "$SHOTS/converted-with-violations.png"
echo "screenshot of a converted candidate with its violations: $SHOTS/converted-with-violations.png"
