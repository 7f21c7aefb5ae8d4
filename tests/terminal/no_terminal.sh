#!/usr/bin/env bash
# geurnorm needs a terminal on its input and its output. Started without one (input from a
# file, output into a pipe or a file) it must say so and end with a non-zero exit code at
# once: never wait for keys that cannot come, never write screen codes into the output, and
# never touch the files of the working directory.
# Usage: no_terminal.sh <build-dir> <source-dir>
set -uo pipefail

program="$(cd "$1" && pwd)/geurnorm"
source_dir="$(cd "$2" && pwd)"
[ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for file in Antwoord.dat helpfile.dat geurnorm.dat; do cp "$source_dir/data/$file" "$work/"; done
cd "$work" || exit 1
before="$(ls -l --time-style=full-iso)"

failures=0
fail() {
  echo "FAIL ($1): $2"
  failures=$((failures + 1))
}

# check WHAT COMMAND: the command runs the program with its stderr into "err", its stdout
# (where it is no terminal) into "out", and leaves the program's exit code in "rc".
check() {
  local what="$1" command="$2"
  rm -f out err rc
  timeout 10 sh -c "$command" >/dev/null 2>&1
  if [ "$?" -eq 124 ]; then
    fail "$what" "still running after 10 seconds"
    return
  fi
  local code
  code="$(cat rc 2>/dev/null)"
  [ -n "$code" ] && [ "$code" -ne 0 ] || fail "$what" "exit code ${code:-unknown}, expected non-zero"
  grep -q "terminal" err 2>/dev/null || fail "$what" "no message about the terminal: $(cat err 2>/dev/null)"
  [ "$(wc -l < err 2>/dev/null)" = 1 ] || fail "$what" "the message is not one line: $(cat err 2>/dev/null)"
  [ ! -s out ] || fail "$what" "wrote $(wc -c < out) bytes to its output"
  rm -f out err rc
  [ "$(ls -l --time-style=full-iso)" = "$before" ] || fail "$what" "the working directory changed: $(ls)"
}

check "input and output from files" "'$program' < /dev/null > out 2> err; echo \$? > rc"
check "output into a pipe" "{ '$program' < /dev/null 2> err; echo \$? > rc; } | cat > out"
check "input from a pipe" "echo x | { '$program' > out 2> err; echo \$? > rc; }"
check "no input at all" "'$program' <&- > out 2> err; echo \$? > rc"
check "TERM unset" "env -u TERM '$program' < /dev/null > out 2> err; echo \$? > rc"

# Output to a terminal but input from a file: the keys can never come either.
if command -v script >/dev/null; then
  check "input from a file, output to a terminal" \
    "script -qec \"'$program' < /dev/null 2> err; echo \\\$? > rc\" /dev/null > /dev/null"
else
  echo "no script(1): the case of output to a terminal is not tried"
fi

[ "$failures" -eq 0 ] || exit 1
echo "PASS"
