#!/usr/bin/env bash
# Runs a windowed benchmark under Wine on a virtual screen, in a Wine prefix
# of its own. Arguments: the Windows build folder, the benchmark
# (host_frame_bench by default) and the screen size (1920x1080 by default).
set -euo pipefail
build=$(cd "${1:?usage: host_frame_bench.sh BUILD_DIR}" && pwd)
export WINEPREFIX=$build/wineprefix-bench WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
program=${2:-host_frame_bench} screen=${3:-1920x1080}
work=$build/tests/bench/run
mkdir -p "$work"
cd "$work"
/usr/lib/wine/wineserver -k 2>/dev/null || true
status=0
xvfb-run -a -s "-screen 0 ${screen}x24" /usr/lib/wine/wine64 "$build/tests/bench/$program.exe" || status=$?
/usr/lib/wine/wineserver -k 2>/dev/null || true
exit $status
