# Sourced: a private Wine prefix under the given build folder and a running
# wineserver, so that each run starts quickly. Call wine_stop when done.
#
#   source scripts/wine_env.sh BUILD             headless: BUILD/wineprefix, no
#                                                display (a message box returns at once)
#   source scripts/wine_env.sh BUILD --windowed  BUILD/wineprefix-windowed on $DISPLAY
#
# A Wine session keeps the display it was started with, so the windowed
# prefix is a separate one, and its server is started again for this display.
tn_build_dir=$(cd "$1" && pwd)
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export TN_WINE64=/usr/lib/wine/wine64
if [ "${2:-}" = "--windowed" ]; then
  export WINEPREFIX="$tn_build_dir/wineprefix-windowed"
  /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
  /usr/lib/wine/wineserver -w >/dev/null 2>&1 || true
else
  export WINEPREFIX="$tn_build_dir/wineprefix"
  unset DISPLAY
fi
[ -f "$WINEPREFIX/system.reg" ] || echo "creating Wine prefix $WINEPREFIX (once, some seconds)"
/usr/lib/wine/wineserver -p >/dev/null 2>&1 || true
# Starts Wine's background services now, with their output going nowhere: a
# service started by the first test would inherit that test's output pipe and
# keep ctest waiting for it to close.
"$TN_WINE64" wineboot --init </dev/null >/dev/null 2>&1 || true
wine_stop() { /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true; }
