#!/usr/bin/env bash
# Ctrl-C ends the program with exit code 255 and leaves the terminal as it was: its mode,
# the normal screen, the cursor, a shell that answers.
source "$(dirname "${BASH_SOURCE[0]}")/support/tmux.bash"
tmux_setup "$@"

start_shell
save_terminal_mode mode-before
for term in xterm-256color linux; do
  run_in_shell "clear; TERM=$term '$PROBE'; echo EXIT=\$?"
  wait_for "Terminal probe"
  t send-keys -t probe Up
  wait_for "Toets 1: 0 72"
  t send-keys -t probe C-c
  wait_for "EXIT=255"
  expect_terminal_restored "Ctrl-C with TERM=$term"
done

# Ctrl-C typed while the screen is too small ends the program just as well.
run_in_shell "clear; '$PROBE'; echo EXIT=\$?"
wait_for "Terminal probe"
t resize-window -t probe -x 60 -y 20
wait_for "Maak het venster minstens 80 x 25 tekens groot"
t send-keys -t probe C-c
wait_for "EXIT=255"
t resize-window -t probe -x 80 -y 25
expect_terminal_restored "Ctrl-C while the notice shows"
echo "Ctrl-C ends with 255 and restores the terminal"
