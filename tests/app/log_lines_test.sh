#!/bin/sh
# Diagnostic lines go to mechform.log and stay off the terminal unless --verbose is given.
# usage: log_lines_test.sh MECHFORM SCRIPT WORKDIR
set -u
bin=$1 script=$2 w=$3
fail=0
check() { desc=$1; shift; if "$@"; then :; else echo "FAIL: $desc"; fail=1; fi; }

rm -rf "$w" && mkdir -p "$w"
"$bin" --headless --user-dir "$w/quiet" --script "$script" >"$w/out" 2>"$w/err"
check "the quiet run passes its script" test $? -eq 0
check "the line is in mechform.log" grep -qx failllllllllll "$w/quiet/mechform.log"
check "the terminal does not get it" sh -c "! grep -q failllllllllll '$w/err' '$w/out'"

"$bin" --headless --verbose --user-dir "$w/loud" --script "$script" >"$w/out" 2>"$w/err"
check "the verbose run passes its script" test $? -eq 0
check "--verbose shows it on the terminal" grep -qx failllllllllll "$w/err"
check "and still logs it" grep -qx failllllllllll "$w/loud/mechform.log"
exit $fail
