#!/usr/bin/env bash
# Both presenters under Wine on a virtual 1280x1024 screen: the window's
# pixels, read back from the screen, are the test picture scaled by the
# nearest-neighbour rule with black bars, for integer and fit layouts in
# portrait and wide modes, after resizes, full screen toggles and a device
# loss (d3d11 makes a new device on the same window); F9's notice
# shows over the picture for about two seconds and then goes; without
# d3d11.dll or its shader compiler, d3d11 falls back to GDI and says why
# (also in the game's perf.log).
# Arguments: wine64, present_check.exe, tinhollow_port.exe, make_test_packs.exe,
# a work folder, and the Wine prefix this test keeps to itself.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../support/gui_session.sh"

if [ "${1:-}" != "--on-screen" ]; then
  gui_fresh_run "$1" "$4" "$5" "$6" "$0" "$@"
fi

shift
wine=$1 check=$2 game=$3 work=$5
reference=$here/present_reference.py

# The checker's answer to one command: "left top width height" on screen.
ask() {
  local folder=$1 n=$2
  shift 2
  echo "$*" >"$folder/cmd.tmp" && mv "$folder/cmd.tmp" "$folder/cmd"
  eventually 300 "[ -f '$folder/ack.$n' ]" || fail "no answer to '$*' in $folder"
  cat "$folder/ack.$n"
}

# The client area from the screen as raw RGB bytes.
capture() {
  local out=$1 x=$2 y=$3 w=$4 h=$5
  xwd -root -silent | /usr/bin/convert xwd:- -crop "${w}x${h}+${x}+${y}" +repage -depth 8 "rgb:$out"
}

# show FBW W H INTEGER, then the pixels against the reference.
expect_picture() {
  local folder=$1 n=$2 fbw=$3 integer=$4 what=$5
  shift 5
  local geometry x y w h result
  geometry=$(ask "$folder" "$n" "$@")
  read -r x y w h <<<"$geometry"
  capture "$folder/shot.rgb" "$x" "$y" "$w" "$h"
  result=$(python3 "$reference" "$folder/shot.rgb" "$w" "$h" "$fbw" "$integer") \
    || fail "$(basename "$folder") $what (${w}x${h}): $result"
  echo "$(basename "$folder") $what ${w}x${h}: $result"
}

start_check() {
  local folder=$1 presenter=$2
  mkdir -p "$folder"
  "$wine" "$check" "Z:$folder" "$presenter" &
  check_pid=$!
  eventually 300 "[ -f '$folder/status' ]" || fail "$presenter: no window"
}

stop_check() {
  echo quit >"$1/cmd.tmp" && mv "$1/cmd.tmp" "$1/cmd"
  wait "$check_pid" || fail "$1: exit code $?"
}

for presenter in d3d11 gdi; do
  folder=$work/$presenter
  start_check "$folder" "$presenter"
  status=$(cat "$folder/status")
  case "$presenter:$status" in
    "d3d11:presenter d3d11" | "gdi:presenter gdi (d3d11 not used: --present gdi)") ;;
    *) fail "$presenter: $status" ;;
  esac
  wid=$(xdotool search --name '^Plover: Tinhollow Port' | head -n 1)
  n=0
  expect_picture "$folder" $((++n)) 240 1 "portrait integer" show 240 720 960 1
  expect_picture "$folder" $((++n)) 240 0 "portrait fit" show 240 1000 700 0
  expect_picture "$folder" $((++n)) 240 1 "integer too small: fit" show 240 200 300 1
  expect_picture "$folder" $((++n)) 569 0 "wide fit" show 569 1000 700 0
  expect_picture "$folder" $((++n)) 427 1 "wide integer" show 427 900 700 1
  expect_picture "$folder" $((++n)) 853 0 "widest fit" show 853 1000 400 0
  expect_picture "$folder" $((++n)) 853 0 "widest fit, full screen" fullscreen
  expect_picture "$folder" $((++n)) 853 0 "widest fit, back in a window" fullscreen
  expect_picture "$folder" $((++n)) 240 0 "portrait fit after a resize" show 240 600 500 0
  # A lost device: d3d11 makes a new one on the same window, once.
  expect_picture "$folder" $((++n)) 240 0 "after a device loss" lose
  status=$(cat "$folder/status")
  case "$presenter:$status" in
    "d3d11:presenter d3d11 (recreated after a device loss)" | "gdi:presenter gdi (d3d11 not used: --present gdi)") ;;
    *) fail "$presenter after a device loss: $status" ;;
  esac

  # F9: a notice in the top part of the picture, gone after ~2 s. The
  # screen is read until it shows (a busy machine may take a while to
  # deliver the key), then until it is gone again.
  read -r x y w h <<<"$(cat "$folder/ack.$n")"
  xdotool key --window "$wid" F9
  notice() {
    capture "$folder/notice.rgb" "$x" "$y" "$w" "$h"
    ! python3 "$reference" "$folder/notice.rgb" "$w" "$h" 240 0 >/dev/null
  }
  eventually 50 notice || fail "$presenter: no notice within 5 s of F9"
  result=$(python3 "$reference" "$folder/notice.rgb" "$w" "$h" 240 0 --outside 0 0 "$w" $((h / 4))) \
    || fail "$presenter: the notice spills over the picture: $result"
  gone() {
    capture "$folder/after.rgb" "$x" "$y" "$w" "$h"
    python3 "$reference" "$folder/after.rgb" "$w" "$h" 240 0 >/dev/null
  }
  seen=$(date +%s%N)
  eventually 80 gone || fail "$presenter: the notice stays: $(python3 "$reference" "$folder/after.rgb" "$w" "$h" 240 0)"
  stayed=$((($(date +%s%N) - seen) / 1000000))
  [ "$stayed" -le 6000 ] || fail "$presenter: the notice stayed ${stayed} ms after it was seen"
  echo "$presenter: F9 notice shown and gone (${stayed} ms after it was seen)"
  stop_check "$folder"
done

# No Direct3D 11 or no shader compiler: GDI, and why.
for dll in d3d11 d3dcompiler_47; do
  folder=$work/without-$dll
  WINEDLLOVERRIDES="$WINEDLLOVERRIDES;$dll=" start_check "$folder" d3d11
  status=$(cat "$folder/status")
  [ "$status" = "presenter gdi (d3d11 not used: $dll.dll not found)" ] || fail "without $dll: $status"
  expect_picture "$folder" 1 569 0 "fit on the fallback" show 569 1000 700 0
  stop_check "$folder"
  echo "without $dll: $status"
done

# The game itself, forced to d3d11 without it: GDI, named in perf.log.
cd "$work"
WINEDLLOVERRIDES="$WINEDLLOVERRIDES;d3d11=" "$wine" "$game" --data "$work/data" --saves "$work/saves" \
  --windowed --stats --present d3d11 &
pid=$!
eventually 300 'xdotool search --name "^Plover: Tinhollow Port" >/dev/null 2>&1' || fail "no game window"
sleep 1
"$wine" taskkill /im tinhollow_port.exe >/dev/null 2>&1 || true
wait "$pid" || fail "game exit code $?"
[ "$(sed -n 2p perf.log)" = "presenter gdi (d3d11 not used: d3d11.dll not found)" ] || fail "perf.log: $(cat perf.log)"
echo "present: ok"
