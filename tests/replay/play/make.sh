#!/usr/bin/env bash
# The playthrough's press scripts, written again from their plans: each
# segment NAME of segments.txt is played from NAME.plan by tn_route (native
# build) into NAME.press, on the saved games the segment before it left,
# which are kept in tests/replay/saves/NAME for the replays that check them.
# Hand-written plans end in .plan, the press scripts they give in .press
# (finale_mash.press alone is written by hand). Afterwards re-record the
# segments' frames with tests/replay/run.sh ... --record NAME, after looking
# at them.
#
#   make.sh BUILD_DIR [FIRST]   from segment FIRST on (default: all); later
#                               segments start from earlier ones' saves
# A line with options after its name (a level jump, --level L:R) stands
# alone: it starts from fresh saves, and its saves are not kept.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
first=${2:-}
route=$build/tools/route/tn_route
[ -x "$route" ] || { echo "make.sh: no $route (a native build)" >&2; exit 1; }
data=$(sed -n 's/^TN_DEMO_DATA_DIR:INTERNAL=//p' "$build/CMakeCache.txt")
saves_root=$here/../saves
previous=""
started=${first:+0}
started=${started:-1}
while read -r name options; do
  case "$name" in '' | '#'*) continue ;; esac
  [ "$name" = "$first" ] && started=1
  if [ "$started" = 1 ]; then
    work=$(mktemp -d)
    mkdir -p "$work/saves"
    seed=$previous
    [ -z "$options" ] || seed=""
    [ -z "$seed" ] || cp "$saves_root/$seed"/* "$work/saves/"
    echo "== $name ($name.plan${seed:+, from the saves of $seed}${options:+, $options})"
    # shellcheck disable=SC2086
    (cd "$work" && "$route" "$here/$name.plan" "$work/script.press" --data "$data" --saves "$work/saves" \
      --clock 1000 $options) | tail -3
    cp "$work/script.press" "$here/$name.press"
    # The plan's shots, to look at: BUILD_DIR/play-out/NAME-SHOT.png.
    mkdir -p "$build/play-out"
    for shot in "$work"/script.press-*.bmp; do
      [ -f "$shot" ] || continue
      s=${shot##*/script.press-}
      /usr/bin/convert "$shot" "$build/play-out/$name-${s%.bmp}.png"
    done
    if [ -z "$options" ]; then
      rm -rf "${saves_root:?}/$name"
      mkdir -p "$saves_root/$name"
      cp "$work/saves"/rec*.bin "$saves_root/$name/"
    fi
    rm -rf "$work"
  fi
  [ -n "$options" ] || previous=$name
done <"$here/segments.txt"
