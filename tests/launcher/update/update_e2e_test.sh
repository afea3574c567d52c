#!/usr/bin/env bash
# End to end under Wine with a screen: an installed 1.0.0 launcher finds the
# freshly packaged and signed 1.0.1 release on the local HTTPS server, the
# Update button is clicked, the update installs and the new launcher starts
# and reports 1.0.1. Also: a release build's start deletes exactly the ".old"
# files an update recorded, a "-dev" build leaves them.
# usage: update_e2e_test.sh WORK WINE64 TRUST_CA.exe SERVER.py LAUNCHER_1_0_0.exe LAUNCHER_DEV.exe GAME.exe PACKAGE.zip
set -euo pipefail
if [ -z "${TN_E2E_SCREEN:-}" ]; then
  TN_E2E_SCREEN=1 exec xvfb-run -a -s '-screen 0 1280x1024x24' bash "$0" "$@"
fi
here=$(cd "$(dirname "$0")" && pwd)
source "$here/https_fixture.sh"
server_script=$4 launcher100=$5 launcherdev=$6 game=$7 package=$8
tls_fixture "$1" "$2" "$3"
root=$work/root inst=$work/install report=$work/report.txt
rm -rf "$root" "$inst" "$work/devcheck" "$report"
mkdir -p "$root/dl" "$root/repos/tinhollow-port/tbx-j2me-remastered" "$inst/bin"
tls_server "$root" "$server_script"
origin="https://127.0.0.1:$port"
cp "$package" "$root/dl/tinhollow-v1.0.1.zip"
cp "$package.sig" "$root/dl/tinhollow-v1.0.1.zip.sig"
cat >"$root/repos/tinhollow-port/tbx-j2me-remastered/releases" <<JSON
[{"tag_name": "other-v9.9.9", "assets": [{"browser_download_url": "$origin/dl/other.zip"}]},
 {"tag_name": "tinhollow-v1.0.1", "assets": [{"browser_download_url": "$origin/dl/tinhollow-v1.0.1.zip"}]},
 {"tag_name": "tinhollow-v1.0.0", "assets": [{"browser_download_url": "$origin/dl/tinhollow-v1.0.0.zip"}]}]
JSON
export TN_UPDATE_TEST_ORIGIN=$origin TN_UPDATE_TEST_REPORT=$report

fail() { echo "FAILED: $*"; echo "--- report"; cat "$report" 2>/dev/null || true; exit 1; }
wait_for() {  # wait_for SECONDS COMMAND...
  local limit=$1; shift
  for _ in $(seq $((limit * 10))); do "$@" && return 0; sleep 0.1; done
  return 1
}
reported() { grep -q -- "$1" "$report" 2>/dev/null; }
close_launchers() {
  "$wine" taskkill /im Tinhollow.exe >/dev/null 2>&1 || true
  wait_for 60 bash -c '! xdotool search --name "^Plover: Tinhollow$" >/dev/null 2>&1' || fail "a launcher did not close"
}

# 1. The start-up clean-up: a "-dev" build leaves recorded ".old" files, a release build deletes them.
dev=$work/devcheck
mkdir -p "$dev/update/staged" "$dev/bin"
cp "$launcherdev" "$dev/Tinhollow.exe"
printf 'previous' >"$dev/bin/tinhollow_port.exe.old"
printf 'the user\x27s' >"$dev/notes.old"
printf 'bin/tinhollow_port.exe.old\n' >"$dev/update-moved.txt"
(cd "$dev" && "$wine" Tinhollow.exe >/dev/null 2>&1 &)
wait_for 120 bash -c '[ -n "$(xdotool search --name "^Plover: Tinhollow$" 2>/dev/null)" ]' || fail "the -dev launcher did not open"
sleep 1
[ -f "$dev/bin/tinhollow_port.exe.old" ] && [ -f "$dev/update-moved.txt" ] && [ -d "$dev/update" ] \
  || fail "a -dev build cleaned up"
close_launchers
cp "$launcher100" "$dev/Tinhollow.exe"
(cd "$dev" && "$wine" Tinhollow.exe >/dev/null 2>&1 &)
wait_for 120 reported "check release=1.0.1 version=1.0.0 state=Available" || fail "the 1.0.0 launcher did not check"
[ ! -e "$dev/bin/tinhollow_port.exe.old" ] || fail "the recorded .old file is still there"
[ ! -e "$dev/update-moved.txt" ] && [ ! -e "$dev/update" ] || fail "the list or the update folder is still there"
[ -f "$dev/notes.old" ] || fail "the user's own .old file was deleted"
close_launchers
echo "clean-up: -dev leaves, release deletes only what was recorded"
: >"$report"

# 2. The update itself.
cp "$launcher100" "$inst/Tinhollow.exe"
cp "$game" "$inst/bin/tinhollow_port.exe"
printf 'the user\x27s' >"$inst/notes.old"
(cd "$inst" && "$wine" Tinhollow.exe >/dev/null 2>&1 &)
wait_for 120 reported "check release=1.0.1 version=1.0.0 state=Available" || fail "no update offered"
# The Update button (96 DPI): clientWidth - 196 .. +160, panelTop + 200 .. +30; panelTop = height - 240.
# On a loaded machine the X window can be mapped or sized after the check
# has been reported, and a click then misses: click until the launcher says
# the update started.
for _ in $(seq 10); do
  win=$(xdotool search --onlyvisible --name '^Plover: Tinhollow$' 2>/dev/null | head -1)
  if [ -n "$win" ]; then
    eval "$(xdotool getwindowgeometry --shell "$win")"
    xdotool mousemove --window "$win" $((WIDTH - 116)) $((HEIGHT - 240 + 215)) click 1
    wait_for 10 reported "update started version=1.0.0" && break
  else
    sleep 1
  fi
done
reported "update started version=1.0.0" || fail "the Update button did not start the update"
wait_for 180 reported "update relaunched version=1.0.0" || fail "the update did not finish"
wait_for 120 reported "check release=1.0.1 version=1.0.1 state=UpToDate" || fail "the new launcher did not report 1.0.1"
unzip -p "$package" Tinhollow.exe | cmp -s - "$inst/Tinhollow.exe" || fail "Tinhollow.exe is not the new build"
unzip -p "$package" bin/tinhollow_port.exe | cmp -s - "$inst/bin/tinhollow_port.exe" || fail "the game is not the new build"
[ -f "$inst/LICENSES/zlib.txt" ] && [ -f "$inst/README.txt" ] || fail "the notices were not installed"
[ ! -e "$inst/update" ] || fail "the update folder is still there"
[ -f "$inst/notes.old" ] || fail "the user's own .old file was deleted"
close_launchers
# The old launcher may still have been running when the new one cleaned up:
# whatever it could not delete then goes at the next start.
(cd "$inst" && "$wine" Tinhollow.exe >/dev/null 2>&1 &)
wait_for 120 bash -c "[ \$(grep -c 'version=1.0.1 state=UpToDate' '$report') -ge 2 ]" || fail "the second start did not check"
[ ! -e "$inst/Tinhollow.exe.old" ] && [ ! -e "$inst/bin/tinhollow_port.exe.old" ] || fail ".old files left after a restart"
[ ! -e "$inst/update-moved.txt" ] || fail "the list is still there"
close_launchers
echo "--- report"; cat "$report"
echo "update e2e: 1.0.0 -> 1.0.1 installed, relaunched, cleaned up"
