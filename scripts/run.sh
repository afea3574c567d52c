#!/usr/bin/env bash
# Installs what is missing, builds what a run needs and runs the game: on the
# generated demo data unless --data FOLDER is given. With a display it opens
# the game's window under Wine; without one it makes a short scripted dump run
# and writes a PNG screenshot. Other arguments go to the game.
#
# The run has builds of its own, optimised and without tests: the data-set
# generator in BUILD/run/native, the two Windows programs in BUILD/run/windows
# (BUILD is TN_BUILD_DIR, default build/). --verbose keeps Wine's and the
# sound system's messages, which a machine without a sound card has many of.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh

build=${TN_BUILD_DIR:-$root/build}
native="$build/run/native"
windows="$build/run/windows"
jobs=${TN_JOBS:-$(nproc)}

data="$native/demo-data"
verbose=0
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --data) data=$2; shift 2 ;;
    --verbose) verbose=1; shift ;;
    *) args+=("$1"); shift ;;
  esac
done

# A build's progress lines are left out; anything else it says is shown, and
# all of it when it fails.
build_target() {
  local log
  log=$(mktemp)
  if ! cmake --build "$@" >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    exit 1
  fi
  grep -v -E '^(\[[0-9]+/[0-9]+\] |ninja: )' "$log" || true
  rm -f "$log"
}
echo "run: building the data-set generator and the game (optimised)"
cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
build_target "$native" -j "$jobs" --target demo_data
cmake -S . -B "$windows" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DTN_NATIVE_BUILD_DIR="$native" >/dev/null
build_target "$windows" -j "$jobs" --target tinhollow_port Tinhollow

game="$windows/dist/bin/tinhollow_port.exe"
# Wine's and ALSA's chatter on standard error, unless asked for.
quiet() {
  if [ "$verbose" -eq 1 ]; then
    "$@"
  else
    "$@" 2> >(grep -v -E '^(ALSA lib |[0-9a-f]{4}:(err|fixme|warn):)' >&2)
  fi
}

if [ -n "${DISPLAY:-}" ]; then
  source scripts/wine_env.sh "$windows" --windowed
  trap wine_stop EXIT
  quiet "$TN_WINE64" "$game" --data "$data" --windowed ${args[@]+"${args[@]}"}
else
  source scripts/wine_env.sh "$windows"
  trap wine_stop EXIT
  shot="$build/screenshot"
  rm -f "$shot.bmp"
  rc=0
  quiet "$TN_WINE64" "$game" --data "$data" --dump "$shot.bmp" --frames 400 --clock 1000 ${args[@]+"${args[@]}"} || rc=$?
  if [ -f "$shot.bmp" ]; then
    /usr/bin/convert "$shot.bmp" "$shot.png"
    echo "screenshot: $shot.png"
  fi
  exit $rc
fi
