#!/usr/bin/env bash
# A terminal smaller than 80 x 25 shows a notice until it is large enough again; keys typed
# meanwhile are dropped (the user cannot see what they would do); the resize back redraws
# the whole screen.
source "$(dirname "${BASH_SOURCE[0]}")/support/tmux.bash"
tmux_setup "$@"

NOTICE="Maak het venster minstens 80 x 25 tekens groot"
start_probe xterm-256color C.UTF-8
t send-keys -t probe Up
expect_key 1 "0 72"

for size in "70 20" "79 25" "80 24"; do
  set -- $size
  t resize-window -t probe -x "$1" -y "$2"
  wait_for "$NOTICE"
  wait_for "(nu $1 x $2)"
  screen_text | grep -qF "Terminal probe" && fail "the screen shows beside the notice at $1 x $2"
  t send-keys -t probe a Down
  sleep 0.1
  t resize-window -t probe -x 80 -y 25
  wait_for "Terminal probe"
  wait_for_gone "$NOTICE"
  [ "$(screen_text | sed -n 1p)" = "╔$(printf '═%.0s' $(seq 78))╗" ] ||
    fail "the top frame is not redrawn after $1 x $2"
  expect_key 1 "0 72"  # the keys typed under the notice were dropped
done

# A larger terminal shows the screen at its top left.
t resize-window -t probe -x 100 -y 30
sleep 0.2
screen_text | grep -qF "$NOTICE" && fail "the notice shows on a terminal of 100 x 30"
[ "$(screen_text | sed -n '25s/ *$//p')" = "╚$(printf '═%.0s' $(seq 78))╝" ] ||
  fail "the bottom frame is not on row 25 of a 100 x 30 terminal"
t send-keys -t probe b
expect_key 2 98
t send-keys -t probe q
wait_for_exit 0
echo "small terminals show the notice, resizes redraw"
