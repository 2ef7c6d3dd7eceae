#!/usr/bin/env bash
# Telvane.exe on a display, driven as a user drives it: an X server (Xvfb) with a window
# manager (openbox), keys and clicks from xdotool, the map page from page_server.py on
# 127.0.0.1. It types a number and presses Alt+F, opens the advanced window, leaves it for
# the main window and for another program and comes back, clicks the label again, and closes
# the windows in both orders. The server must see exactly one GET of the map page each time
# the advanced window opens or is come to from the main window, none on coming back from the
# other program. Screenshots of both windows go to SCREENSHOT_DIR.
#
# Usage: gui_test.sh PROGRAM PREFIX WORK_DIR SCREENSHOT_DIR
#   PROGRAM  the program built with the site's host from its command line
#   PREFIX   a wine prefix made by cmake/wine-prefix.sh, without the null driver
#
# Every wait is for a window, a picture or a file, with a time-out that holds on a loaded
# two-core machine.
set -euo pipefail

program=$1
prefix=$2
work=$3
shots=$4
here=$(cd "$(dirname "$0")" && pwd)

rm -rf "$work"
mkdir -p "$work" "$shots"
export WINEPREFIX=$prefix WINEDEBUG=-all
# No .NET, and no HTML engine to install: Debian ships no wine-gecko, and the request that
# the test counts is the web browser control's own.
export WINEDLLOVERRIDES="mscoree,mshtml="
class=$(basename "$program")

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wineserver -k 2>/dev/null || true
}
trap cleanup EXIT

checks=0
fail() {
  echo "FAILED: $*" >&2
  exit 1
}
ok() {
  checks=$((checks + 1))
  echo "ok: $*"
}

# wait_for WHAT SECONDS COMMAND...: runs COMMAND until it succeeds, failing after SECONDS.
wait_for() {
  local what=$1 limit=$2
  shift 2
  local end=$((SECONDS + limit))
  until "$@"; do
    ((SECONDS < end)) || fail "no $what after ${limit}s"
    sleep 0.1
  done
}

# The X server and the window manager.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
wait_for "X display" 60 test -s "$work/display"
export DISPLAY=":$(cat "$work/display")"
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
window_manager_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for "window manager" 60 window_manager_ready

python3 "$here/page_server.py" "$work/port" "$work/gets" &
pids+=($!)
wait_for "page server" 60 test -s "$work/port"
site="127.0.0.1:$(cat "$work/port")"

gets() { wc -l <"$work/gets"; }
at_least_gets() { (($(gets) >= $1)); }
# expect_gets N WHEN: waits for the N-th GET of the map page and checks that no more came.
expect_gets() {
  wait_for "GET number $1 of the map page $2" 60 at_least_gets "$1"
  (($(gets) == $1)) || fail "$(gets) GETs of the map page $2, not $1"
  ok "GET number $1 of the map page $2"
}

# The program's visible top-level window whose title is $1, if any.
window_titled() {
  local w
  for w in $(xdotool search --onlyvisible --classname "$class" 2>/dev/null); do
    if LC_ALL=C.UTF-8 xprop -id "$w" _NET_WM_NAME 2>/dev/null | grep -qF "= \"$1\""; then
      echo "$w"
      return 0
    fi
  done
  return 1
}
has_window() { window_titled "$1" >/dev/null; }
lacks_window() { ! window_titled "$1" >/dev/null; }
count_windows() {
  local n=0 w
  for w in $(xdotool search --onlyvisible --classname "$class" 2>/dev/null); do
    LC_ALL=C.UTF-8 xprop -id "$w" _NET_WM_NAME 2>/dev/null | grep -qF "= \"$1\"" && n=$((n + 1))
  done
  echo "$n"
}
main_title=TelvaneV1.0
advanced_title=高级功能查询

activate() { timeout 60 xdotool windowactivate --sync "$1" >/dev/null || fail "cannot activate $1"; }
# above WINDOW OTHER: whether the window manager stacks WINDOW above OTHER.
above() {
  local stacking
  stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
  local position=0 w mine=-1 theirs=-1
  for w in $stacking; do
    (($(printf '%d' "$w") == $1)) && mine=$position
    (($(printf '%d' "$w") == $2)) && theirs=$position
    position=$((position + 1))
  done
  ((mine > theirs && theirs >= 0))
}
# crop WINDOW GEOMETRY FILE: the part GEOMETRY (WxH+X+Y, client pixels) of WINDOW.
crop() { import -window "$1" -crop "$2" +repage "$3"; }
# changed WINDOW GEOMETRY BEFORE: whether that part of WINDOW differs from the picture BEFORE.
changed() {
  crop "$1" "$2" "$work/now.png"
  local differing
  differing=$(compare -metric AE "$3" "$work/now.png" null: 2>&1 || true)
  [ "$differing" != 0 ]
}

start_program() {
  LC_ALL=zh_CN.UTF-8 wine "$program" "$site" >"$work/wine-$1.log" 2>&1 &
  program_pid=$!
  pids+=($program_pid)
  wait_for "main window" 120 has_window "$main_title"
  main=$(window_titled "$main_title")
  ok "the main window opens"
}
click_label2() {
  activate "$main"
  xdotool mousemove --window "$main" 64 344 click 1
}
close_window() {
  activate "$1"
  xdotool key --clearmodifiers alt+F4
}
program_running() { kill -0 "$program_pid" 2>/dev/null; }
program_ended() { ! program_running; }
expect_exit() {
  wait_for "end of the program" 60 program_ended
  local status=0
  wait "$program_pid" || status=$?
  ((status == 0)) || fail "the program ended with status $status"
  ok "the program ends with status 0 when its last window closes"
}

# First run: a query, the advanced window in and out of focus, Form1 closed first.
start_program 1
activate "$main"
text2=260x150+12+100
crop "$main" "$text2" "$work/notice.png"
xdotool type --delay 30 13939390587
xdotool key --clearmodifiers alt+f
wait_for "answer in Text2 after Alt+F" 60 changed "$main" "$text2" "$work/notice.png"
ok "Alt+F runs the query"
import -window "$main" "$shots/win32-main.png"

click_label2
wait_for "advanced window" 60 has_window "$advanced_title"
advanced=$(window_titled "$advanced_title")
expect_gets 1 "when the advanced window opens"
activate "$main"
activate "$advanced"
expect_gets 2 "when the user comes from the main window"

xmessage -geometry +0+0 "another program" >/dev/null 2>&1 &
pids+=($!)
other_window() { xdotool search --onlyvisible --class xmessage 2>/dev/null | head -n 1 | grep -q .; }
wait_for "other program's window" 60 other_window
other=$(xdotool search --onlyvisible --class xmessage | head -n 1)
activate "$other"
activate "$advanced"
# Coming back loaded nothing: the next GET is the one of the next move from the main window.
activate "$main"
activate "$advanced"
expect_gets 3 "after coming back from another program and then from the main window"

click_label2
expect_gets 4 "when a second click on the label brings the window to the front"
# Wine leaves the keyboard focus of a managed window to the window manager, so the window
# comes to the front (and is Windows' active window, which made the request) without X focus.
wait_for "advanced window in front of the main window" 60 above "$advanced" "$main"
(($(count_windows "$advanced_title") == 1)) || fail "a second click made a second window"
ok "a second click leaves one advanced window"

answer=480x30+26+50
crop "$advanced" "$answer" "$work/template.png"
xdotool type --delay 30 13939390587
xdotool mousemove --window "$advanced" 440 24 click 1
wait_for "result of the advanced query" 60 changed "$advanced" "$answer" "$work/template.png"
ok "the advanced query answers"
import -window "$advanced" "$shots/win32-advanced.png"

close_window "$main"
wait_for "main window to close" 60 lacks_window "$main_title"
program_running || fail "closing the main window ended the program"
has_window "$advanced_title" || fail "closing the main window closed the advanced window"
ok "closing the main window leaves the advanced window and the program running"
activate "$advanced"
expect_gets 5 "when the advanced window takes over from the closed main window"
close_window "$advanced"
expect_exit
(($(gets) == 5)) || fail "$(gets) GETs of the map page in the first run, not 5"

# Second run: the advanced window closed first.
start_program 2
click_label2
wait_for "advanced window" 60 has_window "$advanced_title"
advanced=$(window_titled "$advanced_title")
expect_gets 6 "when the advanced window opens in the second run"
close_window "$advanced"
wait_for "advanced window to close" 60 lacks_window "$advanced_title"
program_running || fail "closing the advanced window ended the program"
has_window "$main_title" || fail "closing the advanced window closed the main window"
ok "closing the advanced window leaves the main window"
close_window "$main"
expect_exit
(($(gets) == 6)) || fail "$(gets) GETs of the map page in all, not 6"

echo "$checks passed, 0 failed"
