#!/usr/bin/env bash
# Closing the game's window as a user does, under Wine on a virtual screen,
# on the demo data: closed during a new game, the slot's record holds the
# level's progress and the program ends with 0; closed on the star chart of a
# loaded game, the slot is saved with the weapons it held; closed on the
# title, no save record is written.
# Arguments: wine64, tinhollow_port.exe, the demo data folder, a work folder,
# and the Wine prefix this test keeps to itself (it owns its wineserver).
set -euo pipefail
source "$(dirname "$0")/../../support/gui_session.sh"

if [ "${1:-}" != "--on-screen" ]; then
  wine=$1 prefix=$5
  gui_prefix "$prefix"
  "$wine" wineboot --init </dev/null >/dev/null 2>&1 || true
  gui_rerun_on_screen "$0" "$@"
fi

shift
wine=$1 game=$2 data=$3 work=$4
here=$(cd "$(dirname "$0")" && pwd)
# Byte n of a file, in decimal.
byte_at() { od -An -tu1 -j "$2" -N1 "$1" | tr -d ' '; }

# Starts the game in a fresh folder, with slot 0's record when one is given,
# and waits for its window.
start() {
  rm -rf "$work"
  mkdir -p "$work/saves"
  [ -z "${1:-}" ] || cp "$1" "$work/saves/rec1.bin"
  cd "$work"
  "$wine" "$game" --data "$data" --saves "$work/saves" --windowed &
  pid=$!
  wid=
  # A minute: under load a second Wine start of the game can take half of it.
  eventually 600 'wid=$(xdotool search --name "^Plover: Tinhollow Port" 2>/dev/null | head -n 1 || true); [ -n "$wid" ]' \
    || fail "no window appeared"
}
close_and_wait() {
  "$wine" taskkill /im tinhollow_port.exe >/dev/null 2>&1 || true
  rc=0
  wait "$pid" || rc=$?
  [ "$rc" -eq 0 ] || fail "exit code $rc"
}

# A new game in slot 0: select on the title's first item, then on the empty
# slot 0, which erases the slot's record (218 zero bytes) as the game starts.
start
for _ in $(seq 1 200); do
  [ -f "$work/saves/rec1.bin" ] && break
  xdotool key --window "$wid" space 2>/dev/null
  sleep 0.3
done
[ -f "$work/saves/rec1.bin" ] || fail "no new game started"
[ "$(byte_at "$work/saves/rec1.bin" 0)" = "0" ] || fail "the new game's slot was not erased"
# Play a few seconds: walk right. Play time counts only once the level's
# opening message is closed, and on a loaded machine the presses above may all
# have landed during the loading: each round closes a message page if one is
# open (otherwise it fires, which does no harm here), then walks.
for _ in $(seq 1 6); do
  xdotool key --window "$wid" space 2>/dev/null
  sleep 0.3
  xdotool keydown --window "$wid" Right 2>/dev/null
  sleep 1
  xdotool keyup --window "$wid" Right 2>/dev/null
done
sleep 1
close_and_wait
record="$work/saves/rec1.bin"
[ "$(stat -c %s "$record")" = "218" ] || fail "record size $(stat -c %s "$record")"
[ "$(byte_at "$record" 0)" = "1" ] || fail "the slot holds no game"
# playTime (offset 195, big-endian) has counted the time played (not while
# the level's opening message is open).
play=$(od -An -tu1 -j 195 -N4 "$record" | awk '{print ($1 * 16777216) + ($2 * 65536) + ($3 * 256) + $4}')
[ "$play" -gt 0 ] || fail "play time $play ms"
# A new game has its first destination unlocked (offset 1..4).
[ "$(byte_at "$record" 4)" != "0" ] || fail "no destinations saved"
[ "$(byte_at "$record" 217)" = "0" ] || fail "saved slot $(byte_at "$record" 217)"
echo "closed in a level: slot 0 saved, $play ms played"

# What the window shows (game_screen.py), awaited for up to a minute.
press() {  # key, what the window then shows
  xdotool key --window "$wid" "$1" 2>/dev/null
  eventually 300 "shows $2" || fail "after $1 the window does not show $2"
}

# A played slot (weapons 0x23: the wrench, weapons 1 and 5) loaded from the
# title's second item and closed on the star chart: the close saves the slot
# with the weapons it holds, not with the copy kept for replaying a level.
played="$here/../../replay/saves/play_level_05/rec1.bin"
[ "$(byte_at "$played" 13)" = "35" ] || fail "the played slot holds weapons $(byte_at "$played" 13)"
start "$played"
touch -d "2001-01-01" "$work/saves/rec1.bin"
eventually 600 "shows menu:82" || fail "no title menu"
press Down menu:100
press Return menu:172
press Return chart
close_and_wait
record="$work/saves/rec1.bin"
[ "$(stat -c %Y "$record")" -gt "$(date -d 2001-01-02 +%s)" ] || fail "closing on the star chart saved nothing"
[ "$(stat -c %s "$record")" = "218" ] || fail "record size $(stat -c %s "$record")"
[ "$(byte_at "$record" 13)" = "35" ] || fail "weapons byte $(byte_at "$record" 13) after closing on the star chart"
# Nothing was played on the chart: the slot is saved as it was loaded.
cmp -s "$played" "$record" || fail "the slot changed: $(cmp -l "$played" "$record" | head -5 | tr '\n' ' ')"
echo "closed on the star chart: the slot keeps weapons 0x23"

# Closed on the title: nothing but the settings record.
start
eventually 600 "shows menu:82" || fail "no title menu"
sleep 1
close_and_wait
saved=$(cd "$work/saves" && ls rec[0-9].bin 2>/dev/null || true)
[ -z "$saved" ] || fail "records written on the title: $saved"
echo "window close: ok"
