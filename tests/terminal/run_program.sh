#!/usr/bin/env bash
# A whole run of geurnorm in a real terminal: tmux gives it an 80 x 25 window in a fresh
# working directory with the shipped data files. The test types a mill with two chimneys,
# reads the results screen, prints the report into LPT1.txt and stops with Escape.
# Usage: run_program.sh <build-dir> <source-dir>
set -euo pipefail

build_dir="$(cd "$1" && pwd)"
source_dir="$(cd "$2" && pwd)"
program="$build_dir/geurnorm"
[ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }
command -v tmux >/dev/null || { echo "tmux is not installed" >&2; exit 1; }

work="$(mktemp -d)"
socket="geurnorm-run-$$-$RANDOM"
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
for file in Antwoord.dat helpfile.dat geurnorm.dat; do cp "$source_dir/data/$file" "$work/"; done

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen ---" >&2
  tmux -L "$socket" capture-pane -p -t run 2>/dev/null >&2 || true
  exit 1
}

screen_text() { tmux -L "$socket" capture-pane -p -t run; }

# Waits until the screen shows the text (up to 20 seconds).
wait_for() {
  local text="$1" tries=200
  while [ $tries -gt 0 ]; do
    if screen_text 2>/dev/null | grep -qF -- "$text"; then return 0; fi
    sleep 0.1
    tries=$((tries - 1))
  done
  fail "the screen never showed: $text"
}

keys() { tmux -L "$socket" send-keys -t run "$@"; }
type_text() { tmux -L "$socket" send-keys -t run -l -- "$1"; }
field() { type_text "$1"; keys Enter; }

tmux -L "$socket" -f /dev/null new-session -d -s run -x 80 -y 25 \
  "cd '$work' && LANG=C.UTF-8 sh -c '\"$program\"; echo \$? > exitcode'"
tmux -L "$socket" set-option -t run remain-on-exit on >/dev/null

wait_for "<<Druk op een toets>>"
keys Space

# Company form, fields 1 to 15.
wait_for "Invoer bedrijfsgegevens"
field "Mengvoer Proef BV"
field "Dorpsstraat 1"
field "1234 AB Ergens"
field "Jansen"
field "8760"
field "10000"
field "2000"
field "0"
field "0"
field "500"
field "n"
field "300"
field "zw"
field "1000"
type_text "2"
keys End

# Chimney table: two rows; the temperature cells hold 50 from the shipped store.
wait_for "hoogte [m]"
field "8"; field "20"; field "50"; field "10000"; keys Enter
field "10"; field "25"; field "60"; field "8000"
keys End

wait_for "END - doorgaan; ESC - stoppen; P - Printen"
results="$(screen_text)"
for text in "Bedrijfsgegevens" "Bedrijf:       Mengvoer Proef BV" "Behandeld door:Jansen" \
  "Vleesvarkensvoer:     10000 T/jaar" "Bedrijfstijd:       8760" "Aantal Schoorstenen:   2" \
  "Woning        N" "Woonkern      ZW" "Max conc.     ZW" "Geurnorm      ZW" \
  "   300" "  1000" "       1,0" "Reductiepercentage" "voor de mengvoederindustrie bedraagt :"; do
  grep -qF -- "$text" <<<"$results" || fail "results screen lacks: $text"
done

# Print: the printer prompt, then the next run's company form.
type_text "P"
wait_for "*** Zet de printer aan ***"
keys Enter
wait_for "Invoer bedrijfsgegevens"
[ -f "$work/LPT1.txt" ] || fail "no LPT1.txt"
for text in "REKENSESSIE dd." ", no. 1" "Bedrijf:        Mengvoer Proef BV" "RESULTATEN:" \
  "|Woning    |        N         |        300        |" "Aantal Schoorstenen: 2"; do
  grep -qF -- "$text" "$work/LPT1.txt" || fail "LPT1.txt lacks: $text"
done
[ "$(grep -c $'\r$' "$work/LPT1.txt")" -eq 64 ] || fail "the report is not 64 lines ending in CR LF"

# The inputs were saved after printing, the bearing padded: record 11 holds "N ".
[ "$(dd if="$work/geurnorm.dat" bs=1 skip=$((121 * 10)) count=3 2>/dev/null | od -An -tx1 | tr -d ' \n')" = "024e20" ] ||
  fail "geurnorm.dat record 11 is not \"N \""

# Escape in the company form stops at once with exit code 0.
keys Escape
for _ in $(seq 200); do [ -s "$work/exitcode" ] && break; sleep 0.1; done
[ -s "$work/exitcode" ] || fail "the program did not end after Escape"
[ "$(cat "$work/exitcode")" = "0" ] || fail "exit code $(cat "$work/exitcode"), not 0"
[ "$(stat -c %s "$work/geurnorm.dat")" = "13915" ] || fail "geurnorm.dat changed size"
echo "ok"
