#!/bin/sh
# The prefs subcommand as players and testers use it: mechform prefs_cli_test.sh MECHFORM WORKDIR
set -u
M=$1
W=$2
rm -rf "$W" && mkdir -p "$W/home" "$W/xdg"
export HOME="$W/home" XDG_DATA_HOME="$W/xdg"
D="$W/user"
fails=0

# expect CODE DESCRIPTION -- command...: runs it, keeps stdout in $W/out and stderr in $W/err.
expect() {
  want=$1; what=$2; shift 3
  "$@" >"$W/out" 2>"$W/err" </dev/null
  got=$?
  if [ "$got" -ne "$want" ]; then
    echo "FAIL: $what: exit $got, expected $want"; cat "$W/out" "$W/err"; fails=$((fails + 1))
  fi
}
check() {  # check DESCRIPTION test-expression...
  what=$1; shift
  if ! "$@"; then echo "FAIL: $what"; cat "$W/out" "$W/err"; fails=$((fails + 1)); fi
}

expect 0 "set before the flag" -- "$M" prefs set Cash int 1200 --user-dir "$D"
expect 0 "set after the flag" -- "$M" --user-dir "$D" prefs set music float 0.5
expect 0 "set a negative int" -- "$M" --user-dir="$D" prefs set costgun3 int -7
expect 0 "list" -- "$M" prefs list --user-dir "$D"
check "list prints key, type and value, sorted" test "$(cat "$W/out")" = "$(printf 'Cash\tint\t1200\ncostgun3\tint\t-7\nmusic\tfloat\t0.5')"
expect 0 "get" -- "$M" prefs get Cash --user-dir "$D"
check "get prints the value" test "$(cat "$W/out")" = "1200"
expect 1 "get an absent key" -- "$M" prefs get cash --user-dir "$D"
check "get names the absent key" grep -q '"cash"' "$W/err"

# Bad values and usage are refused and change nothing.
expect 2 "int with junk" -- "$M" prefs set Cash int 12x --user-dir "$D"
expect 2 "int beyond 32 bits" -- "$M" prefs set Cash int 3000000000 --user-dir "$D"
expect 2 "float nan" -- "$M" prefs set music float nan --user-dir "$D"
expect 2 "unknown type" -- "$M" prefs set Cash text 5 --user-dir "$D"
expect 1 "a key keeps its type" -- "$M" prefs set Cash float 5 --user-dir "$D"
expect 1 "a float for an integer key of the game, on a fresh store" -- "$M" prefs set Cash float 5000 --user-dir "$W/fresh"
check "it names the key's type" grep -q '"Cash" is an int key of the game; use: prefs set Cash int VALUE' "$W/err"
expect 1 "a volume outside 0 to 1" -- "$M" prefs set music float 7 --user-dir "$D"
check "it names the range" grep -q '"music" is kept in 0 to 1' "$W/err"
expect 2 "unknown argument after the subcommand" -- "$M" prefs list --bogus --user-dir "$D"
check "the bad argument is named" grep -q -- '--bogus' "$W/err"
expect 2 "a subcommand flag before the subcommand" -- "$M" --yes prefs reset --user-dir "$D"
expect 0 "get after refusals" -- "$M" prefs get Cash --user-dir "$D"
check "refusals changed nothing" test "$(cat "$W/out")" = "1200"

# Reset asks first, and keeps a backup copy that it names.
if echo n | "$M" prefs reset --user-dir "$D" >"$W/out" 2>"$W/err"; then echo "FAIL: declined reset succeeded"; fails=$((fails + 1)); fi
expect 0 "list after a declined reset" -- "$M" prefs list --user-dir "$D"
check "a declined reset keeps everything" test "$(wc -l < "$W/out")" -eq 3
echo y | "$M" prefs reset --user-dir "$D" >"$W/out" 2>"$W/err" || { echo "FAIL: confirmed reset"; fails=$((fails + 1)); }
backup=$(sed -n 's/.*kept in //p' "$W/out")
check "the backup copy is named and exists" test -n "$backup" -a -s "$backup"
expect 0 "set again" -- "$M" prefs set Cash int 5 --user-dir "$D"
expect 0 "reset --yes" -- "$M" prefs reset --yes --user-dir "$D"
expect 0 "list after reset" -- "$M" prefs list --user-dir "$D"
check "reset empties the store" test ! -s "$W/out"
check "each reset has its own backup" test "$(ls "$D" | grep -c '^prefs-backup-')" -eq 2

# A damaged store is moved aside with a message on stderr, and the command works on a fresh one.
C="$W/corrupt"
mkdir -p "$C" && printf 'not a store at all %0500d' 0 > "$C/prefs.sqlite3"
expect 0 "list on a damaged store" -- "$M" prefs list --user-dir "$C"
check "stderr says where the damaged file went" grep -q 'moved it to .*prefs-corrupt-' "$W/err"
check "the damaged file is kept" grep -q 'not a store at all' "$C"/prefs-corrupt-*.sqlite3

# An unusable directory is an error for the command, not a silent in-memory store.
touch "$W/plainfile"
expect 1 "a user dir that cannot be a directory" -- "$M" prefs list --user-dir "$W/plainfile/sub"
check "it says progress will not be kept" grep -q 'progress will not be kept' "$W/err"

# A game run with --user-dir writes there and nowhere else.
expect 0 "a headless run" -- "$M" --headless --frames 2 --user-dir "$W/run"
check "the run keeps its store in the user dir" test -f "$W/run/prefs.sqlite3"
check "nothing under HOME or XDG_DATA_HOME" test -z "$(ls -A "$W/home" "$W/xdg" | grep -v ':$')"
unset XDG_DATA_HOME
expect 0 "a headless run without --user-dir" -- "$M" --headless --frames 2
check "falls back to HOME/.local/share/mechform" test -f "$W/home/.local/share/mechform/prefs.sqlite3"

[ "$fails" -eq 0 ] && echo "all prefs command checks passed"
exit "$fails"
