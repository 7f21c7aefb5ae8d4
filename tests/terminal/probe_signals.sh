#!/usr/bin/env bash
# TERM, HUP and QUIT end the program with 128 plus the signal's number and restore the
# terminal; a crash (SEGV, ABRT) restores it too before the program dies of the signal.
source "$(dirname "${BASH_SOURCE[0]}")/support/tmux.bash"
tmux_setup "$@"

start_shell
save_terminal_mode mode-before
# signal | the exit status the shell sees
for entry in TERM:143 HUP:129 QUIT:131 SEGV:139 ABRT:134; do
  signal="${entry%%:*}"
  status="${entry#*:}"
  rm -f "$WORK_DIR/pid"
  run_in_shell "clear; sh -c 'echo \$\$ > pid; exec \"\$0\"' '$PROBE'; echo EXIT=\$?"
  wait_for "Terminal probe"
  [ -s "$WORK_DIR/pid" ] || fail "no pid file"
  kill -s "$signal" "$(cat "$WORK_DIR/pid")"
  wait_for "EXIT=$status"
  expect_terminal_restored "SIG$signal"
done
echo "signals restore the terminal"
