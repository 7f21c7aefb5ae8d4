#!/usr/bin/env bash
# A whole run of geurnorm in a real terminal: tmux gives it an 80 x 25 window in a fresh
# working directory with the shipped data files. The test types a mill with two chimneys,
# reads the results screen, prints the report into LPT1.txt and stops with Escape.
# Usage: run_program.sh <build-dir> <source-dir>
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/support/program_session.bash"
program_session_start "$1" "$2" geurnorm-run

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
