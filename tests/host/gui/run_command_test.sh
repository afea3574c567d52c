#!/usr/bin/env bash
# The README's run command on a virtual screen, as a new user types it:
# bash scripts/run.sh builds what the run needs and opens the game's window,
# which this test sees on screen and closes as a user does; the run then ends
# with 0, and nothing it printed is a compiler warning or Wine's or the sound
# system's chatter.
# Arguments: the source folder and a build folder of the run's own.
set -euo pipefail
wine=/usr/lib/wine/wine64
fail() {
  echo "FAIL: $*" >&2
  [ -n "${WINEPREFIX:-}" ] && "$wine" taskkill /f /im tinhollow_port.exe >/dev/null 2>&1 || true
  [ -f "${log:-}" ] && sed 's/^/  run: /' "$log" >&2
  exit 1
}

if [ "${1:-}" != "--on-screen" ]; then
  exec xvfb-run -a -s '-screen 0 1280x1024x24' bash "$0" --on-screen "$@"
fi
shift
root=$1 build=$2
mkdir -p "$build"
build=$(cd "$build" && pwd)
log=$build/run-command.log
unset WINEPREFIX WINESERVER

TN_BUILD_DIR=$build TN_JOBS=${TN_JOBS:-4} bash "$root/scripts/run.sh" >"$log" 2>&1 &
pid=$!

# A first run builds and makes a Wine prefix: minutes on a busy machine.
wid=
for _ in $(seq 1 6000); do
  wid=$(xdotool search --name '^Plover: Tinhollow Port' 2>/dev/null | head -n 1 || true)
  [ -n "$wid" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the run ended without a window"
  sleep 0.1
done
[ -n "$wid" ] || fail "no window appeared"
size=$(xdotool getwindowgeometry "$wid" | sed -n 's/^ *Geometry: //p')
case "$size" in
  0x0|"") fail "window of size '$size'" ;;
esac

export WINEPREFIX=$build/run/windows/wineprefix-windowed WINEDEBUG=-all
"$wine" taskkill /im tinhollow_port.exe >/dev/null 2>&1 || true
rc=0
wait "$pid" || rc=$?
[ "$rc" -eq 0 ] || fail "run command exit code $rc"
if grep -n -E 'warning:|^ALSA lib|:(err|fixme):' "$log" >&2; then fail "the run printed the lines above"; fi
echo "run command: window $size, closed, exit 0"
