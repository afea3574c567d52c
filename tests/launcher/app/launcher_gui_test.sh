#!/usr/bin/env bash
# The launcher's window under Wine on a private X server: its size at 96 DPI,
# the display toggles through real clicks, installing a jar through the
# Choose button (the test build's picker is scripted), and Play starting a
# stand-in game whose command line is checked, including a data folder with
# spaces and a trailing backslash. Screenshots are left in <work>/run. Both
# launchers are test-switch builds: their start-up release checks go to a
# closed loopback port, and each must have reported its failure.
#
#   launcher_gui_test.sh <launcher_scripted.exe> <game_stand_in.exe> <Tinhollow.exe> <work folder> <wine64>
set -euo pipefail
launcher_exe=$1 stand_in_exe=$2 shipped_exe=$3 work=$4 wine=$5

mkdir -p "$work"
work=$(cd "$work" && pwd)
run=$work/run
rm -rf "$run"
mkdir -p "$run"

# A prefix of our own: the shared one's services were started without a display.
export WINEPREFIX=$work/prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINE=$wine RUN=$run
export TN_STAND_IN_SLEEP_MS=4000
# A loopback port nothing listens on: the release checks fail at once, here.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
export TN_UPDATE_TEST_ORIGIN=https://127.0.0.1:$port TN_UPDATE_TEST_REPORT=$run/report.txt
unset WINESERVER

install="$run/Plover Games/Tinhollow"
mkdir -p "$install/bin" "$run/My Jars" "$run/other data"
cp "$launcher_exe" "$install/Tinhollow.exe"
cp "$stand_in_exe" "$install/bin/tinhollow_port.exe"
mkdir -p "$run/shipped"
cp "$shipped_exe" "$run/shipped/Tinhollow.exe"
export INSTALL=$install

# A jar with the three packs at its root, and an outside data folder.
python3 - "$run/My Jars/game.jar" "$run/other data" <<'PY'
import sys, zipfile, os
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("META-INF/MANIFEST.MF", "Manifest-Version: 1.0\n")
    for n in ("RP1", "RP2", "RP3"):
        z.writestr(n, (n * 2000).encode())
    z.writestr("a.class", b"\xca\xfe\xba\xbe")
for n in ("RP1", "RP2", "RP3"):
    open(os.path.join(sys.argv[2], n), "wb").write(b"pack")
PY

cat > "$run/inner.sh" <<'INNER'
set -euo pipefail
fail() { echo "FAIL: $*"; cat "$INSTALL/launcher.cfg" 2>/dev/null || true; exit 1; }
winpath() { echo "Z:$1" | sed 's|/|\\|g'; }
[ -f "$WINEPREFIX/system.reg" ] || { echo "creating $WINEPREFIX"; "$WINE" wineboot --init >/dev/null 2>&1 || true; }

find_window() {  # title-pattern tries: prints the first visible such window, polling every 0.2 s
    local found=
    for _ in $(seq 1 "$2"); do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
        [ -n "$found" ] && break
        sleep 0.2
    done
    printf '%s' "$found"
}
launcher_pid=
checks_reported=0
start_launcher() {  # [program]
    "$WINE" "${1:-$INSTALL/Tinhollow.exe}" --choose "$(winpath "$RUN/My Jars/game.jar")" >"$RUN/launcher.log" 2>&1 &
    launcher_pid=$!
    W=$(find_window '^Plover: Tinhollow$' 150)
    [ -n "$W" ] || fail "the launcher window did not appear"
    # Its release check went to the loopback origin and failed there.
    checks_reported=$((checks_reported + 1))
    for _ in $(seq 1 150); do
        [ "$(grep -c '^check error=' "$TN_UPDATE_TEST_REPORT" 2>/dev/null)" -ge "$checks_reported" ] && break
        sleep 0.2
    done
    [ "$(grep -c '^check error=' "$TN_UPDATE_TEST_REPORT" 2>/dev/null)" -ge "$checks_reported" ] ||
        fail "no failed release check reported: $(cat "$TN_UPDATE_TEST_REPORT" 2>/dev/null)"
    grep -q "^check release=" "$TN_UPDATE_TEST_REPORT" 2>/dev/null && fail "a release check found a release"
    sleep 1
}
stop_launcher() {
    "$WINE" taskkill /im Tinhollow.exe >/dev/null 2>&1 || true
    local status=0
    wait "$launcher_pid" || status=$?
    [ "$status" -eq 0 ] || fail "the launcher ended with exit code $status"
}
visible_window() { xdotool search --onlyvisible --name '^Plover: Tinhollow$' >/dev/null 2>&1; }
click() { xdotool mousemove --window "$W" "$1" "$2" click 1; sleep 0.6; }
shot() { sleep 0.5; xwd -root -silent | /usr/bin/convert xwd:- "$RUN/$1.png"; }
wait_for() {  # file, text
    for _ in $(seq 1 100); do grep -qF -- "$2" "$1" 2>/dev/null && return 0; sleep 0.2; done
    fail "$1 never contained '$2'"
}
expect_line() { grep -qxF -- "$2" "$1" || { cat "$1"; fail "$1 lacks the line '$2'"; }; }
play_and_record() {
    rm -f "$INSTALL/stand_in_args.txt"
    click 644 665  # Play
    for _ in $(seq 1 75); do [ -f "$INSTALL/stand_in_args.txt" ] && break; sleep 0.2; done
    [ -f "$INSTALL/stand_in_args.txt" ] || fail "Play did not start the game"
    tr -d '\r' <"$INSTALL/stand_in_args.txt" >"$RUN/args.txt"
    # Hidden while the game runs (it stays for TN_STAND_IN_SLEEP_MS; the X
    # window follows the Win32 state with some delay), back once it has ended.
    local hidden=
    for _ in $(seq 1 40); do
        visible_window || { hidden=1; break; }
        sleep 0.1
    done
    [ -n "$hidden" ] || fail "the launcher stayed on screen while the game ran"
    for _ in $(seq 1 100); do
        visible_window && { sleep 1; return 0; }
        sleep 0.1
    done
    fail "the launcher did not come back after the game"
}

# Buttons at 96 DPI, client coordinates (art height 567).
start_launcher
eval "$(xdotool getwindowgeometry --shell "$W")"
[ "$WIDTH" = 760 ] && [ "$HEIGHT" = 807 ] || fail "client size ${WIDTH}x${HEIGHT}, expected 760x807"
echo "window $W: ${WIDTH}x${HEIGHT}"
shot start

# Play is disabled without game data: a click starts nothing.
click 644 665
sleep 1
[ ! -f "$INSTALL/stand_in_args.txt" ] || fail "Play started the game without data"

# Display toggles rewrite launcher.cfg at once.
click 200 677  # Windowed
wait_for "$INSTALL/launcher.cfg" "windowed=1"
click 88 677   # Fullscreen
wait_for "$INSTALL/launcher.cfg" "windowed=0"
click 200 677
wait_for "$INSTALL/launcher.cfg" "windowed=1"

# Choose file: the scripted picker hands over the jar; the packs are unpacked
# beside the launcher and the folder is remembered.
xdotool mousemove --window "$W" 644 614; sleep 0.5; shot hover
click 644 614
wait_for "$INSTALL/launcher.cfg" "gameData=data"
for p in RP1 RP2 RP3; do [ -f "$INSTALL/data/$p" ] || fail "data/$p was not unpacked"; done
xdotool mousemove --window "$W" 400 300
shot installed

# Play: the game gets the data folder (with spaces) and the windowed flag,
# runs in the launcher's folder while the launcher is hidden.
play_and_record
shot welcome_back
expect_line "$RUN/args.txt" "argc=4"
expect_line "$RUN/args.txt" "arg0=$(winpath "$INSTALL/bin/tinhollow_port.exe")"
expect_line "$RUN/args.txt" "arg1=--data"
expect_line "$RUN/args.txt" "arg2=$(winpath "$INSTALL/data")"
expect_line "$RUN/args.txt" "arg3=--windowed"
expect_line "$RUN/args.txt" "cwd=$(winpath "$INSTALL")"
expect_line "$RUN/args.txt" "launcher_visible=0"
stop_launcher

# An absolute data folder ending in a slash resolves to one ending in a
# backslash; it must reach the game intact, and fullscreen is the default.
printf 'gameData=%s/\r\n' "Z:$RUN/other data" >"$INSTALL/launcher.cfg"
start_launcher
shot outside_data
play_and_record
expect_line "$RUN/args.txt" "argc=4"
expect_line "$RUN/args.txt" "arg2=$(winpath "$RUN/other data")\\"
expect_line "$RUN/args.txt" "arg3=--fullscreen"
stop_launcher

# A close queued while the jar is unpacked ends the launcher, but only after
# launcher.cfg names the data folder.
rm -rf "$INSTALL/data"
printf 'windowed=1\r\n' >"$INSTALL/launcher.cfg"
"$WINE" "$INSTALL/Tinhollow.exe" --choose "$(winpath "$RUN/My Jars/game.jar")" --close-during-install \
    >"$RUN/launcher.log" 2>&1 &
launcher_pid=$!
W=$(find_window '^Plover: Tinhollow$' 150)
[ -n "$W" ] || fail "the launcher window did not appear"
sleep 1
click 644 614
for _ in $(seq 1 100); do kill -0 "$launcher_pid" 2>/dev/null || break; sleep 0.2; done
! kill -0 "$launcher_pid" 2>/dev/null || fail "the queued close did not end the launcher"
wait "$launcher_pid" || true
expect_line <(tr -d '\r' <"$INSTALL/launcher.cfg") "gameData=data"
[ -f "$INSTALL/data/RP1" ] || fail "the install did not finish"

# The shipped program shows the system's file dialog; cancelling it changes nothing.
start_launcher "$RUN/shipped/Tinhollow.exe"
click 644 614
D=$(find_window '^Select your Tinhollow \.jar$' 100)
[ -n "$D" ] || fail "the file dialog did not open"
sleep 1
shot dialog
eval "$(xdotool getwindowgeometry --shell "$D")"
xdotool mousemove --window "$D" $((WIDTH - 40)) $((HEIGHT - 16)) click 1  # Cancel
for _ in $(seq 1 50); do
    xdotool search --onlyvisible --name '^Select your Tinhollow \.jar$' >/dev/null 2>&1 || break
    sleep 0.2
done
! xdotool search --onlyvisible --name '^Select your Tinhollow \.jar$' >/dev/null 2>&1 || fail "the dialog did not close"
[ ! -e "$RUN/shipped/launcher.cfg" ] && [ ! -e "$RUN/shipped/data" ] || fail "cancelling the dialog changed something"
shot dialog_cancelled
stop_launcher
echo "launcher window test: ok"
INNER

status=0
xvfb-run -a -s '-screen 0 1280x1024x24' bash "$run/inner.sh" || status=$?
"$(dirname "$wine")/wineserver" -k >/dev/null 2>&1 || true
for s in "$run"/*.png; do
    [ -f "$s" ] && echo "screenshot: $s"
done
exit $status
