#!/bin/sh
# Records every line the game speaks with the desktop build's speech synthesiser and codes each as
# Ogg Opus, for the browser build to pack as data/narration/ (the page has no synthesiser). Run by
# `make web` each time, never committed: the lines change whenever a level file does.
#
#   tools/web/narration.sh [OUT]    (default build/web-narration)
#     OUT/narration/*.opus   what the page packs, named as the game looks the lines up
#     OUT/narration.stamp    touched when that set changes, so the page is packed again
#     OUT/wav/               the synthesiser's recordings, kept so that a second run codes only new lines
set -eu
cd "$(dirname "$0")/../.."
OUT=${1:-build/web-narration}
# Speech at 16 kbit/s: about 2 kB a second, clear enough for a synthesised voice.
BITRATE=16

command -v opusenc >/dev/null || { echo "narration: opusenc not found (make web-deps installs it)" >&2; exit 1; }
[ -f build/release/CMakeCache.txt ] || cmake --preset release >/dev/null
cmake --build --preset release --target mechform >/dev/null
mkdir -p "$OUT/wav" "$OUT/narration"
build/release/mechform narration record "$OUT/wav" >"$OUT/lines"

changed=0
# Lines no longer spoken go, with their recordings.
for f in "$OUT"/narration/*.opus "$OUT"/wav/*.wav; do
  [ -e "$f" ] || continue
  name=$(basename "$f" | sed 's/\.[a-z]*$//').wav
  grep -qx "$name" "$OUT/lines" || { rm -f "$f"; changed=1; }
done
# New lines (or lines recorded again) are coded, four at a time.
todo=$(while read -r name; do
  opus="$OUT/narration/${name%.wav}.opus"
  [ -f "$opus" ] && [ "$opus" -nt "$OUT/wav/$name" ] || echo "${name%.wav}"
done <"$OUT/lines")
if [ -n "$todo" ]; then
  echo "$todo" | xargs -P 4 -I NAME opusenc --quiet --speech --bitrate $BITRATE "$OUT/wav/NAME.wav" "$OUT/narration/NAME.opus"
  changed=1
fi
[ "$changed" = 0 ] && [ -f "$OUT/narration.stamp" ] || touch "$OUT/narration.stamp"
echo "narration: $(wc -l <"$OUT/lines") lines, $(du -sk "$OUT/narration" | cut -f1) kB coded"
