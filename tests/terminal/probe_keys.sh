#!/usr/bin/env bash
# Keys as tmux and the terminals it stands in for send them arrive as PC codes: Backspace as
# ^H and ^?, Delete, Home and End in their xterm, tmux, rxvt and Linux console forms, F1-F10
# alone and with Shift, Ctrl and Alt, Escape alone, UTF-8 characters as one press, unknown
# sequences dropped. Under each of the terminal types the program is used with.
source "$(dirname "${BASH_SOURCE[0]}")/support/tmux.bash"
tmux_setup "$@"

# what to send (a tmux key name, or hex: raw bytes) | the codes the probe must show
# [| the key name the forms see, for some: an empty name after the bar means no name]
KEYS='
Up|0 72|OMHOOG
Down|0 80|OMLAAG
Left|0 75|LINKS
Right|0 77|RECHTS
Home|0 71|HOME
End|0 79|END
PPage|0 73|PGUP
NPage|0 81|PGDN
IC|0 82|INSERT
DC|0 83|DELETE
BSpace|8|BACKSPACE
C-h|8
hex:7f|8|BACKSPACE
hex:08|8
Tab|9|TAB
BTab|0 15|SHIFTTAB
Enter|13|ENTER
C-j|13
hex:1b 5b 33 7e|0 83
hex:1b 5b 48|0 71
hex:1b 5b 46|0 79
hex:1b 4f 48|0 71
hex:1b 4f 46|0 79
hex:1b 5b 31 7e|0 71
hex:1b 5b 34 7e|0 79
hex:1b 5b 37 7e|0 71
hex:1b 5b 38 7e|0 79
hex:1b 5b 5b 41|0 59
hex:1b 5b 5b 45|0 63
hex:1b 5b 31 31 7e|0 59
hex:1b 4f 41|0 72
F1|0 59|F1
F2|0 60
F3|0 61
F4|0 62
F5|0 63
F6|0 64
F7|0 65
F8|0 66
F9|0 67
F10|0 68|F10
S-F1|0 84
S-F4|0 87|SHIFTF4
S-F5|0 88
S-F10|0 93
C-F1|0 94
C-F4|0 97
C-F5|0 98|CTRLF5
C-F10|0 103
M-F1|0 104
M-F4|0 107
M-F5|0 108
M-F10|0 113|ALTF10
C-Left|0 115
C-Right|0 116
M-a|0 30|
Escape|27|ESC
a|97|a
Z|90
7|55|7
é|130|
ü|129
€|168
'

for term in xterm xterm-256color linux tmux-256color; do
  start_probe "$term" C.UTF-8
  number=0
  while IFS='|' read -r key codes name; do
    [ -n "$key" ] || continue
    KEY_SENT="$key with TERM=$term"
    case "$key" in
      hex:*) t send-keys -t probe -H ${key#hex:} ;;
      *) t send-keys -t probe "$key" ;;
    esac
    number=$((number + 1))
    expect_key "$number" "$codes"
    if grep -qF "$key|$codes|" <<< "$KEYS"; then expect_key_name "$number" "$name"; fi
  done <<< "$KEYS"

  # An unknown sequence is dropped, never typed: the next key is the next press.
  KEY_SENT="ESC [ 9 9 z, then x, with TERM=$term"
  t send-keys -t probe -H 1b 5b 39 39 7a
  t send-keys -t probe x
  number=$((number + 1))
  expect_key "$number" 120

  # Escape alone is a key of its own at once: an x 300 ms later is no Alt+x.
  KEY_SENT="Escape, then x 300 ms later, with TERM=$term"
  t send-keys -t probe Escape
  sleep 0.3
  t send-keys -t probe x
  expect_key $((number + 2)) 120
  screen_text | grep -qF "Toets $((number + 1)): 27" || fail "Escape did not arrive alone ($term)"

  t send-keys -t probe q
  wait_for_exit 0
done
echo "keys arrive as PC codes"
