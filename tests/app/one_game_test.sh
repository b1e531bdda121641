#!/bin/sh
# One game per user directory, and FIFOs in place of the files the game writes beside its store.
# usage: one_game_test.sh MECHFORM WORKDIR
set -u
M=$1
W=$2
fails=0
check() {  # check DESCRIPTION test-expression...
  what=$1; shift
  if ! "$@"; then echo "FAIL: $what"; cat "$W/out" "$W/err" 2>/dev/null; fails=$((fails + 1)); fi
}
rm -rf "$W" && mkdir -p "$W"

D="$W/one"
"$M" --headless --frames 100000000 --user-dir "$D" >"$W/first.out" 2>&1 &
first=$!
n=0
while [ ! -s "$D/mechform.lock" ] && [ $n -lt 400 ]; do sleep 0.05; n=$((n + 1)); done
"$M" --headless --frames 2 --user-dir "$D" >"$W/out" 2>"$W/err"
check "a second game on the same directory is refused" test $? -eq 1
check "it says which directory and which process" \
  grep -q "the game is already running with the user directory $D (process $first)" "$W/err"
"$M" prefs set Cash int 250 --user-dir "$D" >"$W/out" 2>"$W/err"
check "the prefs command still writes beside it" test $? -eq 0
"$M" prefs get Cash --user-dir "$D" >"$W/out" 2>"$W/err"
check "and reads" test "$(cat "$W/out")" = "250"
"$M" prefs reset --yes --user-dir "$D" >"$W/out" 2>"$W/err"
check "a reset under a running game is refused" test $? -eq 1
check "naming the running game" grep -q "the game is running with $D" "$W/err"
kill "$first"
wait "$first"
"$M" --headless --frames 2 --user-dir "$D" >"$W/out" 2>"$W/err"
check "once it has ended the directory is free" test $? -eq 0

# FIFOs where the log and the analytics file go: the game neither hangs nor loses its run.
F="$W/fifo"
mkdir -p "$F"
mkfifo "$F/mechform.log" "$F/analytics.jsonl"
timeout 60 "$M" --headless --frames 5 --user-dir "$F" >"$W/out" 2>"$W/err"
check "the game runs and ends" test $? -eq 0
check "it names the FIFO in place of the log" grep -q "not writing a log: $F/mechform.log is a FIFO, not a regular file" "$W/err"
check "and the one in place of analytics" grep -q "analytics: cannot append to $F/analytics.jsonl is a FIFO" "$W/err"

# What the store has to say on opening reaches mechform.log too, not only the terminal.
C="$W/corrupt"
mkdir -p "$C" && printf 'not a store at all %0500d' 0 > "$C/prefs.sqlite3"
"$M" --headless --frames 2 --user-dir "$C" >"$W/out" 2>"$W/err"
check "a damaged store does not stop the game" test $? -eq 0
check "mechform.log says where it went" grep -q 'is not a readable store.*moved it to .*prefs-corrupt-' "$C/mechform.log"

[ "$fails" -eq 0 ] && echo "all one-game checks passed"
exit "$fails"
