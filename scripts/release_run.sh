#!/usr/bin/env bash
# The release as a user gets it, on a Wine prefix made for this run: the
# package_release zip unpacked into the prefix, the launcher started from it,
# the demo jar installed through Choose and the system's file dialog, the
# display set to windowed, Play, the game's window showing its first frames,
# the game closed as a user closes it and the launcher back. Screenshots of
# every step are left in the work folder.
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

cat >"$work/inner.sh" <<'INNER'
set -euo pipefail
fail() { echo "release run: FAIL: $*"; exit 1; }
step() { echo "release run: $*"; }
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

step "new prefix $WINEPREFIX"
"$WINE" wineboot --init >/dev/null 2>&1 || true
[ -d "$WINEPREFIX/drive_c/windows" ] || fail "the prefix was not made"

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
shot 1-launcher

step "Choose: the file dialog, the demo jar"
click "$L" 644 614
D=$(find_window '^Select your Tinhollow \.jar$' 100)
[ -n "$D" ] || fail "the file dialog did not open"
sleep 1
shot 2-dialog
xdotool windowfocus --sync "$D" 2>/dev/null || true
xdotool type --delay 20 "$(winpath "$JAR")"
xdotool key Return
wait_for "$INSTALL/launcher.cfg" "gameData=data"
for p in RP1 RP2 RP3; do cmp -s "$INSTALL/data/$p" "$(dirname "$JAR")/$p" || fail "data/$p is not the jar's"; done
shot 3-installed

step "windowed, then Play"
click "$L" 200 677
wait_for "$INSTALL/launcher.cfg" "windowed=1"
click "$L" 644 665
G=$(find_window '^Plover: Tinhollow Port( |$)' 150)
if [ -z "$G" ]; then
    shot 4-no-game
    for w in $(xdotool search --name . 2>/dev/null); do echo "  window: $(xdotool getwindowname "$w" 2>/dev/null)"; done
    fail "Play did not open the game's window"
fi
sleep 3
shot 4-game
python3 - "$WORK/shots/4-game.png" <<'PY' || fail "the game's window stayed black"
import subprocess, sys
out = subprocess.run(["/usr/bin/convert", sys.argv[1], "-format", "%[fx:maxima]", "info:"], capture_output=True, text=True)
sys.exit(0 if float(out.stdout.strip() or 0) > 0 else 1)
PY

step "closing the game as a user does"
"$WINE" taskkill /im tinhollow_port.exe >/dev/null 2>&1 || true
for _ in $(seq 1 100); do
    xdotool search --onlyvisible --name '^Plover: Tinhollow Port( |$)' >/dev/null 2>&1 || break
    sleep 0.2
done
L=$(find_window '^Plover: Tinhollow$' 100)
[ -n "$L" ] || fail "the launcher did not come back after the game"
shot 5-back
"$WINE" taskkill /im Tinhollow.exe >/dev/null 2>&1 || true
wait "$launcher" || fail "the launcher ended with an error"
step "passed (new game, level, quit through the menu and the save wait for the front end)"
INNER

status=0
ZIP=$zip xvfb-run -a -s '-screen 0 1280x1024x24' bash "$work/inner.sh" || status=$?
/usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
ls "$work"/shots/*.png 2>/dev/null | sed 's/^/screenshot: /'
exit $status
