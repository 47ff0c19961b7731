#!/usr/bin/env bash
# Smoke test of the real desktop program: starts the built quillmark on a
# private Xvfb display and drives it with real X11 key and mouse events
# (xdotool), as a user would: types an input, an output and a constraint, draws
# a correspondence line by hand, converts, asks for the violations, saves a
# group under a typed name, then checks the seven group files on disk, the
# lines and violation marks on screen, and the window.
#
#   scripts/smoke.sh [build folder]      (default: build)
#
# The build folder must hold quillmark, quillmark-cli, smoke_geometry,
# segments.txt and ipa-symbols.txt. The program runs from a fresh copy in a temporary folder, so
# its saves land there. On a failure the script prints what differed and the
# path of a screenshot taken at that moment, keeps the temporary folder, and
# exits 1. Needs Xvfb, xdotool and ImageMagick (scripts/setup.sh installs them);
# no window manager.
set -uo pipefail

build="$(realpath "${1:-build}")"
group_name="smoke-group"
started=$(date +%s.%N)

for tool in Xvfb xdotool import convert timeout; do
  command -v "$tool" > /dev/null || { echo "smoke: $tool is missing (run scripts/setup.sh)"; exit 1; }
done
for file in quillmark quillmark-cli smoke_geometry segments.txt ipa-symbols.txt; do
  [ -e "$build/$file" ] || { echo "smoke: $build/$file is missing (build the project first)"; exit 1; }
done

work="$(mktemp -d "${TMPDIR:-/tmp}/quillmark-smoke.XXXXXX")"
program="$work/program"
groups="$program/save/groups"
mkdir -p "$program" "$work/geometry"
cp "$build/quillmark" "$build/segments.txt" "$build/ipa-symbols.txt" "$program/"
for help_file in quillmark.qch quillmark.qhc; do
  [ -e "$build/$help_file" ] && cp "$build/$help_file" "$program/"
done
cp "$build/segments.txt" "$work/geometry/"
# The toolkit's private runtime folder, so that nothing of another session is used.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"

xvfb_pid=""
app_pid=""
passed=0

stop_process() {
  local pid="$1"
  [ -n "$pid" ] || return 0
  kill "$pid" 2> /dev/null
  for _ in $(seq 50); do
    kill -0 "$pid" 2> /dev/null || break
    sleep 0.1
  done
  kill -9 "$pid" 2> /dev/null
  wait "$pid" 2> /dev/null
}

cleanup() {
  stop_process "$app_pid"
  stop_process "$xvfb_pid"
  if [ "$passed" = 1 ]; then
    rm -rf "$work"
  fi
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

fail() {
  echo "smoke: FAILED: $*"
  if [ -n "${DISPLAY:-}" ] && [ -n "$xvfb_pid" ]; then
    import -window root "$work/failure.png" 2> /dev/null && echo "smoke: screenshot: $work/failure.png"
  fi
  if [ -s "$work/quillmark.log" ]; then
    echo "smoke: the program's own output:"
    tail -n 20 "$work/quillmark.log"
  fi
  echo "smoke: files kept in $work"
  exit 1
}

# Polls a command until it succeeds; false after the given number of seconds.
wait_until() {
  local seconds="$1"
  shift
  local deadline=$(($(date +%s%N) + seconds * 1000000000))
  until "$@"; do
    [ "$(date +%s%N)" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# ---- The display -------------------------------------------------------------

# Xvfb picks a free display itself and writes its number once it accepts clients.
exec {display_fd}> "$work/display"
Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec {display_fd}>&-
wait_until 15 test -s "$work/display" || fail "Xvfb did not start (see $work/xvfb.log)"
export DISPLAY=":$(tr -d '[:space:]' < "$work/display")"

# ---- Where to click ----------------------------------------------------------

QT_QPA_PLATFORM=offscreen "$build/smoke_geometry" "$work/geometry" > "$work/geometry.txt" 2> "$work/geometry.log" ||
  fail "smoke_geometry failed (see $work/geometry.log)"
declare -A at
while read -r name values; do
  at[$name]="$values"
done < "$work/geometry.txt"

# Clicks a named point of the window.
click() {
  local x y
  read -r x y <<< "${at[$1]}"
  xdotool mousemove --window "$window" "$x" "$y" click 1
}

# The number of dark pixels (text, lines) in a named area of the window.
dark_pixels() {
  local x y w h
  read -r x y w h <<< "${at[$1]}"
  # A 2-pixel margin leaves out the area's own frame.
  import -window root -crop "$((w - 4))x$((h - 4))+$((window_x + x + 2))+$((window_y + y + 2))" +repage png:- 2> /dev/null |
    convert png:- -colorspace Gray -threshold 40% -negate -format '%[fx:round(mean*w*h)]' info:
}
has_dark_pixels() { [ "$(dark_pixels "$1")" -gt 0 ]; }

# ---- Start the program -------------------------------------------------------

(cd "$program" && QT_QPA_PLATFORM=xcb exec ./quillmark) > "$work/quillmark.log" 2>&1 &
app_pid=$!
window="$(timeout 20 xdotool search --sync --onlyvisible --name '^Quillmark$' | head -n 1)"
[ -n "$window" ] || fail "no window titled Quillmark appeared within 20 s"
eval "$(xdotool getwindowgeometry --shell "$window" | sed 's/^/window_/')"
read -r expected_width expected_height <<< "${at[window]}"
[ "$window_WIDTH x $window_HEIGHT" = "$expected_width x $expected_height" ] ||
  fail "the window is ${window_WIDTH}x$window_HEIGHT, the measured layout ${expected_width}x$expected_height"
window_x=$window_X
window_y=$window_Y
timeout 5 xdotool windowfocus --sync "$window" || fail "the window did not take the keyboard focus"

# ---- Type the three forms ----------------------------------------------------

click input_cell0
xdotool type --delay 20 pata
click output_cell0
xdotool type --delay 20 pata
click constraint_cell0
xdotool type --delay 20 ta
# Nothing drawn and nothing listed yet: the areas checked below start empty.
[ "$(dark_pixels strip)" = 0 ] || fail "the correspondence strip shows a line before any was drawn"
[ "$(dark_pixels vloci)" = 0 ] || fail "the violation list is not empty before Violations was pressed"

# ---- Draw a correspondence line, convert, list the violations ----------------

click corr_label
click input_cell0
click output_cell0
wait_until 5 has_dark_pixels strip || fail "no correspondence line was drawn between input cell 0 and output cell 0"
click convert_button
click violations_button
xdotool mousemove --window "$window" ${at[rest]} # no tool tip over the areas looked at
wait_until 10 has_dark_pixels vloci || fail "the violation list stayed empty after Violations"

# ---- Save the group ----------------------------------------------------------

xdotool key alt+f s g
prompt="$(timeout 10 xdotool search --sync --onlyvisible --name '^Group Name\?$' | head -n 1)"
[ -n "$prompt" ] || fail "File > Save > Group showed no prompt \"Group Name?\""
timeout 5 xdotool windowfocus --sync "$prompt" || fail "the prompt did not take the keyboard focus"
xdotool type --delay 20 "$group_name"
xdotool key Return

extensions=(constraint constraintTxt input inputTxt output outputTxt correspondence)
all_saved() {
  for extension in "${extensions[@]}"; do
    [ -e "$groups/$group_name.$extension" ] || return 1
  done
}
wait_until 10 all_saved || fail "not all seven group files were written to $groups: $(ls "$groups" 2> /dev/null | tr '\n' ' ')"
wait_until 5 bash -c "! xdotool search --onlyvisible --name '^Group Name\\?$' > /dev/null" ||
  fail "the prompt stayed open after Enter"

# ---- The files on disk -------------------------------------------------------

expect_file() { # extension, expected content with \r and \n escapes
  cmp -s <(printf '%b' "$2") "$groups/$group_name.$1" ||
    fail "$group_name.$1 holds $(od -An -c "$groups/$group_name.$1" | head -n 3), not $(printf '%b' "$2" | od -An -c)"
}
expect_file inputTxt 'pata\r\n'
expect_file outputTxt 'pata\r\n'
expect_file constraintTxt 'ta\r\n'
expect_file correspondence '0:0\r\n'

# The tree files hold the trees as shown: the command-line program converts
# the same forms with the same line, and its report must agree line for line.
"$build/quillmark-cli" run --input pata --output pata --constraint ta --corr 0:0 > "$work/cli-report.txt" ||
  fail "quillmark-cli could not convert the same forms"
for form in input output constraint; do
  awk -v section="[$form]" '/^\[/ { inside = ($0 == section); next } inside { printf "%s\r\n", $0 }' \
    "$work/cli-report.txt" > "$work/expected.$form"
  [ -s "$work/expected.$form" ] || fail "the report of quillmark-cli has no [$form] section"
  cmp -s "$work/expected.$form" "$groups/$group_name.$form" ||
    fail "$group_name.$form differs from the tree of the same form: $(diff <(tr -d '\r' < "$work/expected.$form") \
      <(tr -d '\r' < "$groups/$group_name.$form") | head -n 10)"
done
head -c 7 "$groups/$group_name.input" | cmp -s - <(printf 'Nodes\r\n') || fail "$group_name.input does not start with Nodes"
grep -q $'^K\r$' "$groups/$group_name.output" && grep -q $'^\t1 K 1\r$' "$groups/$group_name.output" ||
  fail "$group_name.output has no K relation from the drawn line (1 K 1)"

# ---- The window --------------------------------------------------------------

kill -0 "$app_pid" 2> /dev/null || fail "the program ended"
title="$(xdotool getwindowname "$window")"
[ "$title" = "Quillmark" ] || fail "the window's title is \"$title\", not \"Quillmark\""
# A message box carries the program's title too: one window means no message.
windows="$(xdotool search --onlyvisible --name '^Quillmark$' | wc -l)"
[ "$windows" = 1 ] || fail "$windows windows titled Quillmark are showing: a message box is open"

passed=1
awk -v start="$started" -v end="$(date +%s.%N)" 'BEGIN { printf "smoke: passed in %.1f s\n", end - start }'
