#!/usr/bin/env bash
# A mill with the most chimneys, 20, typed into the chimney table in a real 80 x 25 terminal:
# Enter in the page's last cell scrolls one chimney on and wraps after the last one, PGDN
# pages down to chimneys 18-20, where the temperature cell of chimney 20 carries the END
# hint. The printed report puts a form feed before "RESULTATEN:"; Escape on the results
# screen ends with exit code 0 and leaves "50" in every temperature cell of the store.
# Usage: twenty_chimneys.sh <build-dir> <source-dir>
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/support/program_session.bash"
program_session_start "$1" "$2" geurnorm-twenty

# The text of record n of geurnorm.dat (121 bytes: a length byte and the text).
record() {
  local length
  length="$(od -An -tu1 -j $((121 * ($1 - 1))) -N1 "$work/geurnorm.dat" | tr -d ' ')"
  dd if="$work/geurnorm.dat" bs=1 skip=$((121 * ($1 - 1) + 1)) count="$length" 2>/dev/null
}

wait_for "<<Druk op een toets>>"
keys Space
wait_for "Invoer bedrijfsgegevens"
field "Twintig BV"; field "Kade 20"; field "2020 XX Haven"; field "Smit"
field "6000"; field "5000"; field "0"; field "0"; field "0"; field "0"
field "o"; field "400"; field "nw"; field "900"
type_text "20"
# The full count field ends the form with VOLGENDE: it shows itself again, valid.
wait_for "NW"
keys End

# Chimney i: building i + 5, chimney i + 10, diameter 50, capacity 100 i; the temperature
# cells hold 50 from the shipped store, except chimney 1, which gets 70.
wait_for "hoogte [m]"
for i in $(seq 1 20); do
  field "$((i + 5))"; field "$((i + 10))"; field "50"; field "$((i * 100))"
  if [ "$i" -eq 1 ]; then field "70"; else keys Enter; fi
done
# After chimney 20 the page wraps to chimneys 1-3.
wait_for "│ 1   6              11             50             100            70"
for _ in $(seq 17); do keys PageDown; done
wait_for "│ 20  25             30             50             2000           50"
screen_text | grep -qF "│ 18  23             28             50             1800" ||
  fail "the last page does not start with chimney 18"
for _ in $(seq 14); do keys Tab; done
wait_for "*** Druk op END om door te gaan ! ***"
keys End

wait_for "END - doorgaan; ESC - stoppen; P - Printen"
screen_text | grep -qF "Aantal Schoorstenen:   20" || fail "the results screen lacks the count 20"
type_text "P"
wait_for "*** Zet de printer aan ***"
keys Enter
wait_for "Invoer bedrijfsgegevens"

# The report: 20 chimney lines, the blank line, then a form feed before RESULTATEN:.
report="$work/LPT1.txt"
[ -f "$report" ] || fail "no LPT1.txt"
[ "$(grep -c $'\r$' "$report")" -eq 77 ] || fail "the report is not 77 lines ending in CR LF"
grep -qF "    20         25         30           50           2000         50" "$report" ||
  fail "the report lacks chimney 20"
[ "$(sed -n 60p "$report")" = $' \r' ] || fail "line 60 is not the blank line"
[ "$(sed -n 61p "$report")" = $'\fRESULTATEN:\r' ] || fail "line 61 is not form feed + RESULTATEN:"
[ "$(grep -c $'\f' "$report")" -eq 1 ] || fail "the report holds more than one form feed"

# The next run: END on both screens, then Escape on the results screen.
keys End
wait_for "hoogte [m]"
keys End
wait_for "END - doorgaan; ESC - stoppen; P - Printen"
keys Escape
for _ in $(seq 200); do [ -s "$work/exitcode" ] && break; sleep 0.1; done
[ -s "$work/exitcode" ] || fail "the program did not end after Escape"
[ "$(cat "$work/exitcode")" = "0" ] || fail "exit code $(cat "$work/exitcode"), not 0"

# Records 16..115 are the chimney cells: every temperature cell holds 50, chimney 1's 70
# included; the other cells keep what was typed.
for i in $(seq 1 20); do
  [ "$(record $((15 + 5 * i)))" = "50" ] || fail "temperature cell of chimney $i is \"$(record $((15 + 5 * i)))\""
done
[ "$(record 16)" = "6" ] || fail "building height of chimney 1 is \"$(record 16)\""
[ "$(record 114)" = "2000" ] || fail "capacity of chimney 20 is \"$(record 114)\""
[ "$(record 15)" = "20" ] || fail "the number of chimneys is \"$(record 15)\""
echo "ok"
