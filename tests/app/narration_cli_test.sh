#!/bin/sh
# `mechform narration record DIR`, as the browser build runs it: narration_cli_test.sh MECHFORM WORKDIR
set -u
M=$1
W=$2
rm -rf "$W" && mkdir -p "$W"
fails=0
fail() { echo "FAIL: $*"; cat "$W/out" "$W/err" 2>/dev/null | head -20; fails=$((fails + 1)); }

# Every line is spoken into a WAV file under the name printed for it, once.
"$M" narration record "$W/wav" >"$W/out" 2>"$W/err" || fail "record: exit $?"
[ -s "$W/out" ] || fail "no line was recorded"
[ "$(sort -u "$W/out" | wc -l)" -eq "$(wc -l <"$W/out")" ] || fail "a name is printed twice"
[ "$(ls "$W/wav" | wc -l)" -eq "$(wc -l <"$W/out")" ] || fail "the folder holds other files than the names printed"
while read -r name; do
  head -c 4 "$W/wav/$name" | grep -q RIFF || fail "$name is not a WAV file"
  # Half a second of 22 kHz 16-bit sound at least: a spoken line, not an empty file.
  [ "$(wc -c <"$W/wav/$name")" -gt 22050 ] || fail "$name is too short to be a spoken line"
done <"$W/out"

# Without the synthesiser's data (an empty folder in its place) nothing can be spoken: that fails,
# rather than packing silence.
mkdir -p "$W/nowhere"
ESPEAK_DATA_PATH="$W/nowhere" "$M" narration record "$W/silent" >"$W/out" 2>"$W/err"
[ $? -eq 1 ] || fail "recording without the synthesiser's data did not fail"
grep -q 'could not record' "$W/err" || fail "the failure does not say what could not be recorded"
[ ! -s "$W/out" ] || fail "a line was reported recorded without a synthesiser"

# A data problem names its file and fails; bad usage exits 2.
mkdir -p "$W/bad/data/scenes" "$W/bad/data/sounds"
: >"$W/bad/data/scenes/index.yaml"
echo 'speak: [1, 2]' >"$W/bad/data/sounds/broken.yaml"
(cd "$W/bad" && "$M" narration record "$W/bad/out") >"$W/out" 2>"$W/err"
[ $? -eq 1 ] || fail "a broken recipe did not fail the recording"
grep -q 'sounds/broken.yaml' "$W/err" || fail "the broken recipe is not named"
"$M" narration >"$W/out" 2>"$W/err"
[ $? -eq 2 ] || fail "narration without arguments did not exit 2"

[ "$fails" -eq 0 ] && echo "narration record: all checks passed"
exit "$fails"
