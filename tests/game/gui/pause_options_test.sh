#!/usr/bin/env bash
# The pause menu's options in the windowed run under Wine on a virtual
# screen: a display option changed there (the aspect, one step right) shows
# in the window title and is written to display.cfg.
# Arguments: wine64, tinhollow_port.exe, the demo data folder, a work folder,
# and the Wine prefix this test keeps to itself (it owns its wineserver).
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
rm -f "$WINEPREFIX"/drive_c/users/*/AppData/Local/tbx-tn-port/display.cfg
display_cfg() { cat "$WINEPREFIX"/drive_c/users/*/AppData/Local/tbx-tn-port/display.cfg 2>/dev/null || true; }

cd "$work"
# Straight into the opening level once the loading has finished.
"$wine" "$game" --data "$data" --saves "$work/saves" --windowed --level 1:0 &

wait_for_game_window
title() { xdotool getwindowname "$wid"; }
eventually 'case "$(title)" in *"| Auto |"*) true ;; *) false ;; esac' || fail "title before: $(title)"

# The loading pictures take a few seconds; then Escape pauses the level.
eventually 600 "shows level" || fail "the level never showed"
sleep 0.5
key() {
  xdotool key --window "$wid" "$1"
  sleep 0.5
}
# Pause, down to "Options", select; down to the aspect, one step right.
key Escape
key Down
key Return
key Down
key Right
eventually 'case "$(title)" in *"| 4:3 |"*) true ;; *) false ;; esac' || fail "title after: $(title)"
eventually '[ "$(display_cfg)" = "0 0 25 2 0" ]' || fail "display.cfg: $(display_cfg)"
"$wine" taskkill /f /im tinhollow_port.exe >/dev/null 2>&1 || true
echo "pause options test passed"
