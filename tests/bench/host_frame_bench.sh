#!/usr/bin/env bash
# Runs the host frame benchmark under Wine on a 1920x1080 virtual screen, in
# a Wine prefix of its own. Argument: the Windows build folder.
set -euo pipefail
build=$(cd "${1:?usage: host_frame_bench.sh BUILD_DIR}" && pwd)
export WINEPREFIX=$build/wineprefix-bench WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
work=$build/tests/bench/run
mkdir -p "$work"
cd "$work"
/usr/lib/wine/wineserver -k 2>/dev/null || true
status=0
xvfb-run -a -s '-screen 0 1920x1080x24' /usr/lib/wine/wine64 "$build/tests/bench/host_frame_bench.exe" || status=$?
/usr/lib/wine/wineserver -k 2>/dev/null || true
exit $status
