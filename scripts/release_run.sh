#!/usr/bin/env bash
# The release as a user gets it, on a Wine prefix made for this run: the
# package_release zip unpacked into the prefix, the launcher started from it,
# the demo jar installed through Choose and the system's file dialog, the
# display set to windowed, Play, the game's window showing its first frames;
# then, with the keyboard on the game's window, a new game in slot 1 from the
# title menu, level 1 on screen, the pause menu's "Quit the game" and yes: the
# game saves and ends, the launcher comes back, and slot 1's save record is in
# the saves folder of the prefix's user. Play once more: the title's Load game
# list, slot 1 loaded (the star chart opens, which only a slot in use does);
# the game closed as a user closes it and the launcher back. Numbered
# screenshots of every step are left in the work folder's shots folder.
#
#   scripts/release_run.sh [WORK_FOLDER]       (default build/release-run)
# Needs the native and the Windows build (scripts/test.sh makes both).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TN_BUILD_DIR:-$root/build}
work=${1:-$build/release-run}
wine=/usr/lib/wine/wine64

cmake --build "$build/windows" -j 5 --target package_release >/dev/null
zip=$(ls "$build"/windows/tinhollow-v*.zip | head -1)
jar="$build/native/demo-data/demo.jar"
[ -f "$zip" ] && [ -f "$jar" ] || { echo "release run: no release zip or demo jar" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work/shots"
work=$(cd "$work" && pwd)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINE=$wine WORK=$work JAR=$jar
unset DISPLAY WINESERVER
install=$work/prefix/drive_c/Games/Tinhollow
export INSTALL=$install

# What the game's window shows (tests/support/game_screen.py).
cp "$root/tests/support/game_screen.py" "$work/screen.py"

cat >"$work/inner.sh" <<'INNER'
set -euo pipefail
fail() { echo "release run: FAIL: $*"; exit 1; }
step() { echo "release run: [${SECONDS}s] $*"; }
shot() { sleep 0.5; xwd -root -silent | /usr/bin/convert xwd:- "$WORK/shots/$1.png"; }
winpath() { echo "Z:$1" | sed 's|/|\\|g'; }
find_window() {  # title pattern, tries (0.2 s apart)
    local found=
    for _ in $(seq 1 "$2"); do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
        [ -n "$found" ] && break
        sleep 0.2
    done
    printf '%s' "$found"
}
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.6; }
wait_for() {  # file, text
    for _ in $(seq 1 150); do grep -qF -- "$2" "$1" 2>/dev/null && return 0; sleep 0.2; done
    fail "$1 never contained '$2'"
}

# The game's screens by the top row of their highlight bar (screen.py).
TITLE_NEW=82 TITLE_LOAD=100 NEW_SLOT1=176 LOAD_SLOT1=172
PAUSE_RESUME=31 PAUSE_OPTIONS=49 PAUSE_TO_TITLE=67 PAUSE_QUIT=85 QUIT_NO=170 QUIT_YES=188
GAME_TITLE='^Plover: Tinhollow Port( |$)'
await_screen() {  # state, shot name ("" for none), what it shows, seconds
    local now="$WORK/shots/now.png" seen='' deadline=$((SECONDS + ${4:-20}))
    local geometry X Y WIDTH HEIGHT SCREEN WINDOW
    while :; do
        geometry=$(xdotool getwindowgeometry --shell "$G" 2>/dev/null) || fail "the game's window went away"
        eval "$geometry"
        xwd -root -silent | /usr/bin/convert xwd:- "$now"
        seen=$(python3 "$WORK/screen.py" "$now" "$X" "$Y" "$WIDTH" "$HEIGHT") || seen="an unreadable screenshot"
        if [ "$seen" = "$1" ]; then
            if [ -n "$2" ]; then mv "$now" "$WORK/shots/$2.png"; else rm -f "$now"; fi
            step "  $3"
            return 0
        fi
        if [ $SECONDS -ge "$deadline" ]; then
            mv "$now" "$WORK/shots/${2:-unexpected}-timeout.png"
            fail "the game did not show $3 within ${4:-20} s (it shows $seen)"
        fi
        sleep 0.2
    done
}
press() {  # key, the state it leads to, shot name, what that shows
    xdotool key --window "$G" "$1" 2>/dev/null || fail "xdotool could not press $1"
    await_screen "$2" "$3" "$4"
}
await_gone() {  # message
    for _ in $(seq 1 100); do
        xdotool search --onlyvisible --name "$GAME_TITLE" >/dev/null 2>&1 || return 0
        sleep 0.2
    done
    fail "$1"
}
play() {  # shot name: Play, the game's window and its first frames
    click "$L" 644 665
    G=$(find_window "$GAME_TITLE" 150)
    if [ -z "$G" ]; then
        shot "$1-no-game"
        for w in $(xdotool search --name . 2>/dev/null); do echo "  window: $(xdotool getwindowname "$w" 2>/dev/null)"; done
        fail "Play did not open the game's window"
    fi
    sleep 1
    shot "$1"
    python3 - "$WORK/shots/$1.png" <<'PY' || fail "the game's window stayed black"
import subprocess, sys
out = subprocess.run(["/usr/bin/convert", sys.argv[1], "-format", "%[fx:maxima]", "info:"], capture_output=True, text=True)
sys.exit(0 if float(out.stdout.strip() or 0) > 0 else 1)
PY
}
launcher_back() {  # shot name
    L=$(find_window '^Plover: Tinhollow$' 100)
    [ -n "$L" ] || fail "the launcher did not come back after the game"
    shot "$1"
}
check_record() {  # when: slot 1's record is whole and marks the slot in use
    python3 - "$SAVES/rec1.bin" <<'PY' || fail "$1: no record of slot 1 in use in $SAVES"
import sys
try:
    b = open(sys.argv[1], "rb").read()
except OSError as e:
    sys.exit(f"  {e}")
print(f"  rec1.bin: {len(b)} bytes, in use: {b[0] if b else '-'}, slot byte: {b[-1] if b else '-'}, "
      f"play time: {int.from_bytes(b[195:199], 'big') if len(b) >= 199 else '-'} ms")
sys.exit(0 if len(b) == 218 and b[0] == 1 and b[217] == 0 else 1)
PY
}

step "new prefix $WINEPREFIX"
"$WINE" wineboot --init >/dev/null 2>&1 || true
[ -d "$WINEPREFIX/drive_c/windows" ] || fail "the prefix was not made"
# The game keeps its saves under LOCALAPPDATA (the launcher passes no --saves).
local_app=$("$WINE" cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')
[ -n "$local_app" ] || fail "LOCALAPPDATA is not set in the prefix"
SAVES=$("$WINE" winepath -u "$local_app\\tbx-tn-port\\saves" 2>/dev/null)

step "unpacking $(basename "$ZIP") into C:\\Games\\Tinhollow"
mkdir -p "$INSTALL"
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$ZIP" "$INSTALL"
[ -f "$INSTALL/Tinhollow.exe" ] && [ -f "$INSTALL/bin/tinhollow_port.exe" ] || fail "the zip lacks the programs"

step "starting the launcher"
"$WINE" "$INSTALL/Tinhollow.exe" >"$WORK/launcher.log" 2>&1 &
launcher=$!
L=$(find_window '^Plover: Tinhollow$' 150)
[ -n "$L" ] || fail "the launcher window did not appear"
sleep 1
shot 01-launcher

step "Choose: the file dialog, the demo jar"
click "$L" 644 614
D=$(find_window '^Select your Tinhollow \.jar$' 100)
[ -n "$D" ] || fail "the file dialog did not open"
sleep 1
shot 02-dialog
xdotool windowfocus --sync "$D" 2>/dev/null || true
xdotool type --delay 20 "$(winpath "$JAR")"
xdotool key Return
wait_for "$INSTALL/launcher.cfg" "gameData=data"
for p in RP1 RP2 RP3; do cmp -s "$INSTALL/data/$p" "$(dirname "$JAR")/$p" || fail "data/$p is not the jar's"; done
shot 03-installed

step "windowed, then Play"
click "$L" 200 677
wait_for "$INSTALL/launcher.cfg" "windowed=1"
play 04-game

step "a new game from the title menu"
await_screen "menu:$TITLE_NEW" 05-title "the title menu, New game highlighted" 60
press Return "menu:$NEW_SLOT1" 06-new-game "the New game list, slot 1 highlighted"
press Return level "" "level 1 started"
sleep 2  # a little play time for the save, and past the start's blinking
await_screen level 07-level "level 1: the status bar over the playfield"

step "quitting through the pause menu"
press Escape "menu:$PAUSE_RESUME" 08-pause "the pause menu, Resume highlighted"
for row in $PAUSE_OPTIONS $PAUSE_TO_TITLE; do press Down "menu:$row" "" "the pause menu's next item"; done
press Down "menu:$PAUSE_QUIT" 09-pause-quit "the pause menu, Quit the game highlighted"
press Return "menu:$QUIT_NO" 10-quit-no "the question whether to quit, No highlighted"
press Down "menu:$QUIT_YES" 11-quit-yes "the question whether to quit, Yes highlighted"
xdotool key --window "$G" Return 2>/dev/null || fail "xdotool could not press Return"
await_gone "the game did not end after Yes"
launcher_back 12-back

step "the save record in $SAVES"
check_record "after quitting"
saved=$(sha256sum <"$SAVES/rec1.bin")

step "Play again: slot 1 on the Load game list"
play 13-game-again
await_screen "menu:$TITLE_NEW" 14-title-again "the title menu" 60
press Down "menu:$TITLE_LOAD" 15-title-load "the title menu, Load game highlighted"
press Return "menu:$LOAD_SLOT1" 16-load-list "the Load game list, slot 1 highlighted"
[ "$(sha256sum <"$SAVES/rec1.bin")" = "$saved" ] || fail "the save record changed before it was loaded"
# Select loads a slot only when its record marks it in use.
press Return chart 17-star-chart "slot 1 loaded: the star chart"

step "closing the game as a user does"
"$WINE" taskkill /im tinhollow_port.exe >/dev/null 2>&1 || true
await_gone "the game's window stayed open after taskkill"
launcher_back 18-back
check_record "after closing the loaded game"
"$WINE" taskkill /im Tinhollow.exe >/dev/null 2>&1 || true
wait "$launcher" || fail "the launcher ended with an error"
step "passed: a new game in slot 1, level 1, quit through the pause menu with the save record written, and the next start loaded that slot"
INNER

status=0
ZIP=$zip xvfb-run -a -s '-screen 0 1280x1024x24' bash "$work/inner.sh" || status=$?
/usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
ls "$work"/shots/*.png 2>/dev/null | sed 's/^/screenshot: /'
exit $status
