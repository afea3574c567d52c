#!/usr/bin/env bash
# Hostile game data: mutated copies of the demo data set played by the native
# sanitizer build's dump run (tools/hostile/hostile_data.py says how).
#   hostile_data.sh [BUILD_DIR] [--sets N] [--seed S] [--frames F] [--jobs J] [--out DIR]
#   hostile_data.sh [BUILD_DIR] --recipe FILE --out DIR   (one kept recipe again)
# BUILD_DIR is the native build (default build/native). Exits 1 when any data
# set gave a native fault, a hang or a memory blow-up; their recipes are kept
# in --out (default BUILD_DIR/hostile-out).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/native
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then
  build=$(cd "$1" && pwd)
  shift
fi
args=("$@")
case " ${args[*]-} " in *" --out "*) ;; *) args+=(--out "$build/hostile-out") ;; esac
exec python3 "$root/tools/hostile/hostile_data.py" --exe "$build/dist/bin/tinhollow_port" \
  --data "$build/demo-data" --chart-saves "$root/tests/replay/saves/play_level_13" ${args[@]+"${args[@]}"}
