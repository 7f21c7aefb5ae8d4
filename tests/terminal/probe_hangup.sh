#!/usr/bin/env bash
# When the terminal goes away (the window closes, an SSH connection drops) the program ends
# at once instead of spinning on a dead terminal: by SIGHUP, or where SIGHUP is ignored
# (nohup) by the end of its input.
source "$(dirname "${BASH_SOURCE[0]}")/support/tmux.bash"
tmux_setup "$@"

for how in "" "trap '' HUP;"; do
  rm -f "$WORK_DIR/pid"
  t kill-session -t probe 2>/dev/null || true
  t new-session -d -s probe -x 80 -y 25 \
    "cd '$WORK_DIR' && $how echo \$\$ > pid && exec env TERM=xterm-256color LANG=C.UTF-8 '$PROBE'"
  wait_for "Terminal probe"
  pid="$(cat "$WORK_DIR/pid")"
  t kill-session -t probe
  for ((i = 0; i < 250; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.02
  done
  if kill -0 "$pid" 2>/dev/null; then
    ps -o pid,stat,pcpu,cmd -p "$pid" >&2
    kill -KILL "$pid"
    fail "the probe still runs after its terminal went away (${how:-SIGHUP})"
  fi
done
echo "a terminal that goes away ends the program"
