# Sourced by the windowed tests of the game: each runs itself again under
# Xvfb in a Wine prefix of its own, then drives the window with xdotool.
#
#   gui_prefix PREFIX           use PREFIX, headless until Xvfb starts
#   gui_rerun_on_screen "$0" "$@"  the script again with --on-screen first, on a
#                               fresh wineserver; exits with its status
#   gui_fresh_run WINE PACKS WORK PREFIX "$0" "$@"
#                               empty WORK with test packs in WORK/data, then
#                               gui_prefix and gui_rerun_on_screen
#   fail TEXT                   report, kill the game, exit 1 (needs $wine)
#   eventually [TRIES] COND     retry COND every 0.1 s, 150 tries by default
#   wait_for_game_window        sets wid to the game's window, or fails after 30 s
#   shows STATE                 the game's window shows STATE now (demo data;
#                               tests/support/game_screen.py: level, chart, menu:ROW)

gui_prefix() {
  export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  unset DISPLAY
}

gui_rerun_on_screen() {
  local script=$1
  shift
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  local status=0
  xvfb-run -a -s '-screen 0 1280x1024x24' bash "$script" --on-screen "$@" || status=$?
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  exit $status
}

gui_fresh_run() {
  local wine=$1 packs=$2 work=$3 prefix=$4
  shift 4
  rm -rf "$work"
  mkdir -p "$work"
  gui_prefix "$prefix"
  "$wine" "$packs" "$work/data"
  gui_rerun_on_screen "$@"
}

fail() {
  echo "FAIL: $*" >&2
  "$wine" taskkill /f /im tinhollow_port.exe >/dev/null 2>&1 || true
  exit 1
}

# A loaded machine is slow: conditions get seconds, not one look.
eventually() {
  local tries=150
  if [ $# -gt 1 ]; then
    tries=$1
    shift
  fi
  for _ in $(seq 1 "$tries"); do
    if eval "$1"; then return 0; fi
    sleep 0.1
  done
  return 1
}

wait_for_game_window() {
  wid=
  for _ in $(seq 1 300); do
    wid=$(xdotool search --name '^Plover: Tinhollow Port' 2>/dev/null | head -n 1 || true)
    [ -n "$wid" ] && return 0
    sleep 0.1
  done
  fail "no window appeared"
}

gui_support=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
shows() {
  local geometry X Y WIDTH HEIGHT SCREEN WINDOW
  geometry=$(xdotool getwindowgeometry --shell "$wid" 2>/dev/null) || return 1
  eval "$geometry"
  xwd -root -silent | /usr/bin/convert xwd:- "$work/now.png" || return 1
  [ "$(python3 "$gui_support/game_screen.py" "$work/now.png" "$X" "$Y" "$WIDTH" "$HEIGHT")" = "$1" ]
}
