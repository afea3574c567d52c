#!/usr/bin/env bash
# The windowed run under Wine on a virtual 1280x1024 screen: the window's
# title and client size, presented frames, keys reaching the engine's key
# latches, a keys file, F8 reshaping the window, F9 and F11 with display.cfg,
# F12's screenshots, a user's close with --stats, the window's size and
# place on the next start, and F12's picture against the dump run's frame.
# Arguments: wine64, tinhollow_port.exe, make_test_packs.exe, a work folder,
# and the Wine prefix this test keeps to itself (it owns its wineserver).
set -euo pipefail
source "$(dirname "$0")/../../support/gui_session.sh"

if [ "${1:-}" != "--on-screen" ]; then
  gui_fresh_run "$1" "$3" "$4" "$5" "$0" "$@"
fi

shift
wine=$1 game=$2 work=$4
cfg_glob=("$WINEPREFIX"/drive_c/users/*/AppData/Local/tbx-tn-port/display.cfg)
rm -f "${cfg_glob[@]}" "$WINEPREFIX"/drive_c/users/*/AppData/Local/tbx-tn-port/window.cfg
# A keys file beside display.cfg: Z as a second Enter, and a line it ignores.
cfg_folder=$(dirname "$(ls -d "$WINEPREFIX"/drive_c/users/*/AppData/Local | head -n 1)/tbx-tn-port/x")
mkdir -p "$cfg_folder"
rm -f "$cfg_folder/keys-problems.log"
printf 'enter = Enter, Z\r\nfire = J, Banana\r\n' >"$cfg_folder/keys.cfg"

cd "$work"
TN_KEY_LOG=keys.log "$wine" "$game" --data "$work/data" --saves "$work/saves" --windowed --stats &
pid=$!

wait_for_game_window
sleep 1

title=$(xdotool getwindowname "$wid")
[ "$title" = "Plover: Tinhollow Port  [25 Hz logic | Original fps | Auto | Fit scaling]" ] || fail "title: $title"

geometry() { xdotool getwindowgeometry "$wid" | sed -n 's/^ *Geometry: //p'; }
display_cfg() { cat "$WINEPREFIX"/drive_c/users/*/AppData/Local/tbx-tn-port/display.cfg 2>/dev/null || true; }
# Work area 1024 high: scale (1024 - 60) / 320 = 3.
[ "$(geometry)" = "720x960" ] || fail "client size $(geometry), expected 720x960"

# The game shows its loading pictures: the middle of the screen (logical
# 120, 160; scale 3) is the first picture's 0x2040A0 or the second's 0xA0A000.
position=$(xdotool getwindowgeometry "$wid" | sed -n 's/^ *Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')
read -r wx wy <<<"$position"
pixel=$(xwd -root -silent | /usr/bin/convert xwd:- -format "%[pixel:p{$((wx + 360)),$((wy + 480))}]" info:)
case "$pixel" in
  "srgb(32,64,160)"|"rgb(32,64,160)"|"#2040A0"|"srgb(160,160,0)"|"rgb(160,160,0)"|"#A0A000") ;;
  *) fail "no frame presented: pixel $pixel" ;;
esac

# Keys sent to the window reach the engine's latches: Right is bit 5; Space
# selects (bit 8) outside a level.
xdotool key --window "$wid" Right
eventually 'grep -q "pressed 00000020" keys.log 2>/dev/null' || fail "Right did not reach the engine: $(cat keys.log 2>/dev/null)"
xdotool key --window "$wid" space
eventually 'grep -q "pressed 00000100" keys.log 2>/dev/null' || fail "Space did not reach the engine: $(cat keys.log 2>/dev/null)"

# The keys file: Z selects like Enter; J still fires because its bad line
# was ignored as a whole, and said so in the log beside the file.
xdotool key --window "$wid" z
eventually '[ "$(grep -c "pressed 00000100" keys.log)" -ge 2 ]' || fail "Z did not select: $(cat keys.log)"
grep -q 'line 2: unknown input "banana" (ignored)' "$cfg_folder/keys-problems.log" \
  || fail "keys-problems.log: $(cat "$cfg_folder/keys-problems.log" 2>&1)"
rm -f "$cfg_folder/keys.cfg" "$cfg_folder/keys-problems.log"

# F9: the frame-rate cap, in the title and in display.cfg.
xdotool key --window "$wid" F9
eventually '[ "$(xdotool getwindowname "$wid")" = "Plover: Tinhollow Port  [25 Hz logic | 60 fps | Auto | Fit scaling]" ]' \
  || fail "title after F9: $(xdotool getwindowname "$wid")"
# The title changes before display.cfg is written: wait for the file too.
eventually '[ "$(display_cfg)" = "0 0 25 1 60" ]' || fail "display.cfg after F9: $(display_cfg)"

# F12: the frame as PNG files beside the saves, at 1x and at the window's
# scale of 3; the game does not see the key.
# The log settles first: a select sent above can still be logging its ticks.
log_quiet() { local a; a=$(wc -l <keys.log); sleep 0.5; [ "$(wc -l <keys.log)" = "$a" ]; }
eventually 20 log_quiet || fail "the key log does not settle: $(tail -n 2 keys.log)"
lines_before=$(wc -l <keys.log)
xdotool key --window "$wid" F12
eventually '[ "$(ls "$work"/screenshots/*.png 2>/dev/null | wc -l)" -eq 2 ]' || fail "screenshots: $(ls "$work"/screenshots 2>&1)"
sizes=$(for f in "$work"/screenshots/*.png; do identify -format '%wx%h\n' "$f"; done | sort | tr '\n' ' ')
[ "$sizes" = "240x320 720x960 " ] || fail "screenshot sizes: $sizes"
[ "$(wc -l <keys.log)" -eq "$lines_before" ] || fail "F12 reached the game: $(tail -n 2 keys.log)"

# F8: Auto to 4:3, and the window takes 4:3's width at its height (1281,
# within the screen's 1280 with the frame).
xdotool key --window "$wid" F8
eventually 'w=$(geometry); [ "${w#*x}" = "960" ] && [ "${w%x*}" -gt 1200 ] && [ "${w%x*}" -le 1280 ]' \
  || fail "client size after F8: $(geometry)"
shaped=$(geometry)
shaped_at=$(xdotool getwindowgeometry "$wid" | sed -n 's/^ *Position: \([0-9]*,[0-9]*\).*/\1/p')

# F11: borderless full screen over the whole screen, remembered with a leading 1.
xdotool key --window "$wid" F11
eventually '[ "$(geometry)" = "1280x1024" ]' || fail "full screen size $(geometry)"
eventually 'cfg=$(display_cfg); [ "${cfg:0:2}" = "1 " ]' || fail "display.cfg after F11: $(display_cfg)"

# Closing the window as a user does ends the run with 0 and perf.log: the
# frame line, then the presenter in use.
"$wine" taskkill /im tinhollow_port.exe >/dev/null 2>&1 || true
rc=0
wait "$pid" || rc=$?
[ "$rc" -eq 0 ] || fail "exit code $rc"
[ -f perf.log ] || fail "no perf.log"
[ "$(wc -l <perf.log)" -eq 2 ] || fail "perf.log: $(cat perf.log)"
head -n 1 perf.log | grep -Eq '^[0-9]+ frames in [0-9]+ ms = [0-9]+\.[0-9]{2} fps \(logic 25 Hz, fps setting 60\); [0-9]+ ticks = [0-9]+\.[0-9]{2} Hz$' \
  || fail "perf.log line: $(cat perf.log)"
sed -n 2p perf.log | grep -Eq '^presenter (d3d11|gdi \(d3d11 not used: .+\))$' || fail "perf.log presenter: $(cat perf.log)"

# The next start in a window comes back with the window's size and place.
"$wine" "$game" --data "$work/data" --saves "$work/saves" --windowed &
pid=$!
wait_for_game_window
eventually '[ "$(geometry)" = "$shaped" ]' || fail "second start: client $(geometry), was $shaped"
at=$(xdotool getwindowgeometry "$wid" | sed -n 's/^ *Position: \([0-9]*,[0-9]*\).*/\1/p')
[ "$at" = "$shaped_at" ] || fail "second start at $at, was at $shaped_at"
"$wine" taskkill /im tinhollow_port.exe >/dev/null 2>&1 || true
wait "$pid" || true

# F12's 1x picture is the game's own frame: on a screen that stays the same
# from frame to frame (information page 1, reached from the title with up,
# up, select) it equals the dump run's frame of that screen, and the scaled
# picture is that frame enlarged 3 times. The title itself will not do: its
# walkers move. A fresh start, so that the picture is 240 x 320 again.
rm -f "$WINEPREFIX"/drive_c/users/*/AppData/Local/tbx-tn-port/{display,window}.cfg
rgb_of() { /usr/bin/convert "$@" -alpha off rgb:- | md5sum; }
dump_frame() {
  rm -rf "$work/dump/saves" && mkdir -p "$work/dump/saves"
  WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winepulse.drv,winealsa.drv,wineoss.drv=d" timeout 120 "$wine" "$game" \
    --data "$work/data" --saves "$work/dump/saves" --dump "$work/dump/$1.bmp" "${@:2}" >/dev/null 2>&1 \
    || fail "dump run $1"
}
dump_frame title --frames 300
dump_frame info --frames 300 --press up@200:2 --press up@205:2 --press fire@210:2
mkdir -p "$work/third/saves"
"$wine" "$game" --data "$work/data" --saves "$work/third/saves" --windowed &
pid=$!
wait_for_game_window
# Newest first; the scaled pictures are named STAMP-xN or STAMP-xN-K.
newest_shot() { ls -t "$work"/third/screenshots/*.png 2>/dev/null | grep -Ev -- "-x[0-9]+(-[0-9]+)?\.png$" | head -n 1; }
newest_scaled() { ls -t "$work"/third/screenshots/*.png 2>/dev/null | grep -E -- "-x[0-9]+(-[0-9]+)?\.png$" | head -n 1; }
# F12, then: is the newest 1x picture (cut by the convert options given) the
# one with checksum $1?
shot_matches() {
  local want=$1 f
  shift
  xdotool key --window "$wid" F12
  sleep 0.3
  f=$(newest_shot)
  [ -n "$f" ] && [ "$(rgb_of "$f" "$@")" = "$want" ]
}
# The title is up once the logo and the menu above the walkers are the dump's.
eventually 150 'shot_matches "$(rgb_of "$work/dump/title.bmp" -crop 240x150+0+0 +repage)" -crop 240x150+0+0 +repage' \
  || fail "the title menu did not come up: $(newest_shot)"
xdotool key --window "$wid" Up
sleep 0.3
xdotool key --window "$wid" Up
sleep 0.3
xdotool key --window "$wid" Return
eventually 30 'shot_matches "$(rgb_of "$work/dump/info.bmp")"' || fail "F12's picture $(newest_shot) is not the dump frame"
shot=$(newest_shot)
sleep 0.3
scaled=$(newest_scaled)
[ "$(identify -format '%wx%h' "$scaled")" = "720x960" ] || fail "scaled picture $scaled"
[ "$(rgb_of "$scaled" -sample 240x320)" = "$(rgb_of "$shot")" ] || fail "the 3x picture is not the frame"
"$wine" taskkill /im tinhollow_port.exe >/dev/null 2>&1 || true
wait "$pid" || true
echo "windowed run: ok ($(tr '\n' ' ' <perf.log))"
