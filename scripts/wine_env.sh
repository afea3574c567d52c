# Sourced: a private Wine prefix under the given build folder, no display for
# headless tests (a message box then returns at once), and a running
# wineserver so that each test starts quickly. Call wine_stop when done.
tn_build_dir=$(cd "$1" && pwd)
export WINEPREFIX="$tn_build_dir/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export TN_WINE64=/usr/lib/wine/wine64
unset DISPLAY
[ -f "$WINEPREFIX/system.reg" ] || echo "creating Wine prefix $WINEPREFIX"
/usr/lib/wine/wineserver -p >/dev/null 2>&1 || true
# Starts Wine's background services now, with their output going nowhere: a
# service started by the first test would inherit that test's output pipe and
# keep ctest waiting for it to close.
"$TN_WINE64" wineboot --init </dev/null >/dev/null 2>&1 || true
wine_stop() { /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true; }
