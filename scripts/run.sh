#!/usr/bin/env bash
# Installs what is missing, builds both programs and runs the game: on the
# generated demo data unless --data FOLDER is given. With a display it opens
# the game's window under Wine; without one it makes a short scripted dump run
# and writes a PNG screenshot.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh

build=${TN_BUILD_DIR:-$root/build}
jobs=$(nproc)
cmake -S . -B "$build/native" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTN_SANITIZE=ON >/dev/null
cmake --build "$build/native" -j "$jobs"
cmake -S . -B "$build/windows" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DTN_NATIVE_BUILD_DIR="$build/native" >/dev/null
cmake --build "$build/windows" -j "$jobs"

data="$build/native/demo-data"
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --data) data=$2; shift 2 ;;
    *) args+=("$1"); shift ;;
  esac
done

game="$build/windows/dist/bin/tinhollow_port.exe"
display=${DISPLAY:-}
source scripts/wine_env.sh "$build/windows"
trap wine_stop EXIT
if [ -n "$display" ]; then
  DISPLAY=$display "$TN_WINE64" "$game" --data "$data" --windowed ${args[@]+"${args[@]}"}
else
  shot="$build/screenshot"
  rc=0
  "$TN_WINE64" "$game" --data "$data" --dump "$shot.bmp" --frames 400 --clock 1000 ${args[@]+"${args[@]}"} || rc=$?
  if [ -f "$shot.bmp" ]; then
    /usr/bin/convert "$shot.bmp" "$shot.png"
    echo "screenshot: $shot.png"
  fi
  exit $rc
fi
