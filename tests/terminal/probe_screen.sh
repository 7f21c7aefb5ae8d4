#!/usr/bin/env bash
# The screen under each terminal type: frames of code page 437 box characters show as the
# Unicode box characters, the triangles and accented letters as theirs, the PC colours as
# terminal colours (bright yellow as a bright colour where the terminal has 16, in bold
# where it has 8). In a locale that is not UTF-8 the frames use the terminal's line drawing
# and other characters an ASCII stand-in.
source "$(dirname "${BASH_SOURCE[0]}")/support/tmux.bash"
tmux_setup "$@"

expect_row() {  # expect_row ROW TEXT: the row (1-25) shows exactly TEXT
  local row="$1" text="$2" shown
  shown="$(screen_text | sed -n "${row}p")"
  [ "$shown" = "$text" ] || fail "row $row shows \"$shown\", expected \"$text\" ($CASE)"
}

expect_in_row() {  # expect_in_row ROW TEXT: the row holds TEXT
  screen_text | sed -n "${1}p" | grep -qF -- "$2" || fail "row $1 lacks \"$2\" ($CASE)"
}

line() { printf "%0.s$1" $(seq "$2"); }

for term in xterm xterm-256color linux tmux-256color; do
  CASE="TERM=$term"
  start_probe "$term" C.UTF-8
  expect_row 1 "╔$(line ═ 78)╗"
  expect_row 25 "╚$(line ═ 78)╝"
  expect_in_row 3 "║ ┌$(line ─ 36)┐"
  expect_in_row 4 "║ │ Terminal probe: q stopt"
  expect_in_row 5 "│ Tekens: ► ◄ éü ▒█ °"
  expect_in_row 7 "║ └$(line ─ 36)┘"

  colours="$(t capture-pane -p -e -t probe | sed -n 9p)"
  case "$colours" in
    *$'\e[31m\e[47mrood/grijs'*) ;;
    *) fail "red on grey is not ANSI red on white ($CASE): $(printf %q "$colours")" ;;
  esac
  case "$term" in
    xterm | linux) bright=$'\e[1m\e[33m' ;;  # 8 colours: yellow in bold
    *) bright=$'\e[93m' ;;                   # 16 and more: bright yellow
  esac
  case "$colours" in
    *"$bright"*$'\e[44m'*) ;;
    *) fail "yellow on blue is not $(printf %q "$bright") on blue ($CASE): $(printf %q "$colours")" ;;
  esac
  # the cursor stands where the Screen has it: at the top left of the key window, which
  # starts at column 5, row 13 (tmux counts from 0)
  [ "$(t display -p -t probe '#{cursor_x},#{cursor_y}')" = "4,12" ] ||
    fail "the cursor is at $(t display -p -t probe '#{cursor_x},#{cursor_y}') ($CASE)"
  t send-keys -t probe q
  wait_for_exit 0
done

# LANG=C: the terminal's line drawing (tmux keeps its letters, marked by shift-out) and
# ASCII stand-ins.
CASE="LANG=C"
start_probe xterm-256color C
expect_row 1 "l$(line q 78)k"
expect_in_row 3 "x lqq"
expect_in_row 5 "x Tekens: > < eu a# o"
t capture-pane -p -e -t probe | sed -n 1p | grep -qF $'\x0el' ||
  fail "row 1 is not drawn in the line-drawing set ($CASE)"
t send-keys -t probe é
expect_key 1 130
t send-keys -t probe q
wait_for_exit 0
echo "the screen shows as it should"
