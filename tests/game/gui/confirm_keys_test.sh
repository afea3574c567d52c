#!/usr/bin/env bash
# The key that resumes a level from the pause menu, under Wine on a virtual
# screen with the demo data: Enter tapped (30 ms) and held (90 ms, 400 ms) to
# resume never reaches the level as fire (key bit 8: neither pressed nor down
# in any step after it, in the key log); a fresh Enter in the level does.
# Arguments: wine64, the test copy of tinhollow_port.exe (it writes the key
# log), the demo data folder, a work folder, and the Wine prefix this test
# keeps to itself (it owns its wineserver).
set -euo pipefail
source "$(dirname "$0")/../../support/gui_session.sh"

if [ "${1:-}" != "--on-screen" ]; then
  wine=$1 work=$4 prefix=$5
  rm -rf "$work"
  mkdir -p "$work/saves"
  gui_prefix "$prefix"
  gui_rerun_on_screen "$0" "$@"
fi

shift
wine=$1 game=$2 data=$3 work=$4
cd "$work"
TN_KEY_LOG=keys.log "$wine" "$game" --data "$data" --saves "$work/saves" --windowed --level 1:0 &

wait_for_game_window
# The loading pictures take a few seconds, then the level runs.
eventually 600 "shows level" || fail "the level never showed"
sleep 0.5

lines() { wc -l <keys.log 2>/dev/null || echo 0; }
# Key-log lines after line $1 whose pressed or down mask has bit 8.
fire_after() {
  local _tick _n _pressed _p _released _r _down _d
  tail -n +"$(($1 + 1))" keys.log 2>/dev/null | while read -r _tick _n _pressed _p _released _r _down _d; do
    if (((0x$_p | 0x$_d) & 0x100)); then echo "$_tick $_n $_pressed $_p $_released $_r $_down $_d"; fi
  done
}
for hold in 0.03 0.09 0.4; do
  xdotool key --window "$wid" Escape
  sleep 1
  before=$(lines)
  xdotool keydown --window "$wid" Return
  sleep "$hold"
  xdotool keyup --window "$wid" Return
  sleep 1
  [ -z "$(fire_after "$before")" ] || fail "Enter held $hold s to resume reached the level: $(fire_after "$before")"
done
before=$(lines)
xdotool keydown --window "$wid" Return
sleep 0.1
xdotool keyup --window "$wid" Return
eventually '[ -n "$(fire_after "$before")" ]' || fail "a fresh Enter in the level did not fire: $(tail -n 5 keys.log)"
"$wine" taskkill /f /im tinhollow_port.exe >/dev/null 2>&1 || true
echo "confirm keys test passed"
