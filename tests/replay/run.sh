#!/usr/bin/env bash
# Replays: scripted dump runs of the game whose final frames must not change.
# replays.txt holds one replay a line, "NAME SHA256 [HARNESS OPTIONS] --
# PROGRAM OPTIONS": the program's options follow --dump FILE (a press script
# is named relative to this folder); the harness's own come before "--":
#   --seed-saves NAME    the run starts with the records of tests/replay/saves/NAME
#   --expect-saves NAME  afterwards the saves folder must hold exactly the
#                        records of tests/replay/saves/NAME
# The comment lines above an entry say what its frame shows. Each replay runs
# in a fresh folder with fresh saves (or the seeded ones), on the demo data of
# the first build named.
#
#   run.sh BUILD_DIR...                check every replay on every build named (the
#                                      headless Linux one and the Windows one under
#                                      Wine): each frame must have its recorded hash,
#                                      and all builds must write the same bytes
#   run.sh BUILD_DIR... --record       run every replay, write the new hashes into
#                                      replays.txt and say which changed
#   run.sh BUILD_DIR... --record NAME  the same for one replay (--record-all: all)
# Frames are left in BUILD_DIR/replay-out/NAME.bmp, recorded ones also as .png.
# A frame that matched its hash is kept as replay-out/accepted/SHA256.bmp, so
# that a changed replay gets NAME.changed.png: the old frame left, the new right.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
list="$here/replays.txt"

builds=()
while [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; do
  builds+=("$(cd "$1" && pwd)")
  shift
done
[ ${#builds[@]} -gt 0 ] || { echo "usage: run.sh BUILD_DIR... [--record [NAME] | --record-all]" >&2; exit 2; }
mode=check
only=""
case "${1:-}" in
  "") ;;
  --record) mode=record; only=${2:-} ;;
  --record-all) mode=record ;;
  *) echo "replay: unknown option $1" >&2; exit 2 ;;
esac

# The program of each build, and how it is started.
exes=()
wine_needed=""
for b in "${builds[@]}"; do
  if [ -f "$b/dist/bin/tinhollow_port.exe" ]; then
    exes+=("$b/dist/bin/tinhollow_port.exe")
    wine_needed=$b
  elif [ -x "$b/dist/bin/tinhollow_port" ]; then
    exes+=("$b/dist/bin/tinhollow_port")
  else
    echo "replay: no tinhollow_port in $b/dist/bin" >&2
    exit 1
  fi
done
if [ -n "$wine_needed" ] && [ -z "${WINEPREFIX:-}" ]; then
  # shellcheck source=/dev/null
  source "$root/scripts/wine_env.sh" "$wine_needed" >/dev/null
  stop_wine=1
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"; [ -z "${stop_wine:-}" ] || wine_stop' EXIT
data=$(sed -n 's/^TN_DEMO_DATA_DIR:INTERNAL=//p' "${builds[0]}/CMakeCache.txt")
[ -f "$data/RP1" ] || { echo "replay: no demo data at '$data'" >&2; exit 1; }

# One replay on build number $1 with program options $2 and the harness
# options in $seed_saves and $expect_saves; the frame goes to $3 and the
# program's exit code to $code.
run_one() {
  local exe=${exes[$1]} options=$2 frame=$3 work
  local wine=() z=""
  if [ "${exe%.exe}" != "$exe" ]; then
    # Without Wine's sound drivers, like the native build's null device: with
    # them the PulseAudio and ALSA clients are loaded, and their teardown at
    # process exit now and then aborts the program after it wrote its frame
    # (an assertion in pa_context_disconnect, or a SIGKILL).
    wine=(env "WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-};winepulse.drv,winealsa.drv,wineoss.drv=d"
      "${TN_WINE64:-/usr/lib/wine/wine64}")
    z="Z:"
  fi
  work=$(mktemp -d)
  mkdir -p "$work/saves"
  [ -z "$seed_saves" ] || cp "$here/saves/$seed_saves"/* "$work/saves/"
  local expect=$expect_saves
  # A press script is named relative to this folder.
  if [[ " $options " =~ \ --script\ ([^ ]+) ]]; then
    options=${options/--script ${BASH_REMATCH[1]}/--script $z$here/${BASH_REMATCH[1]}}
  fi
  code=0
  # A frame left by this build's previous replay must not stand in for one
  # this run failed to write.
  rm -f "$sc/$1.bmp" "$sc/$1.err"
  # shellcheck disable=SC2086
  (cd "$work" && "${wine[@]}" "$exe" --data "$z$data" --saves "$z$work/saves" --dump "$z$work/frame.bmp" \
    $options >/dev/null 2>"$sc/$1.err") || code=$?
  saves_ok=1
  if [ -n "$expect" ]; then
    if ! diff -r "$here/saves/$expect" "$work/saves" >/dev/null; then
      echo "replay: the saved games after the run differ from tests/replay/saves/$expect" \
        "($(diff -rq "$here/saves/$expect" "$work/saves" 2>&1 | head -3 | tr '\n' ' '))"
      saves_ok=0
    fi
  fi
  rm -f "$frame"
  # The frame stays in this replay's scratch folder as well (read from there:
  # another run of this script may be writing the same replay-out file).
  if [ -f "$work/frame.bmp" ]; then
    mv "$work/frame.bmp" "$sc/$1.bmp"
    cp "$sc/$1.bmp" "$frame.$$" && mv -f "$frame.$$" "$frame"
  fi
  rm -rf "$work"
  [ -f "$sc/$1.bmp" ] && [ $saves_ok -eq 1 ]
}

# The accepted frame of a hash, from any build's cache.
accepted() {
  local b
  for b in "${builds[@]}"; do
    if [ -f "$b/replay-out/accepted/$1.bmp" ]; then
      echo "$b/replay-out/accepted/$1.bmp"
      return 0
    fi
  done
  return 1
}

for b in "${builds[@]}"; do mkdir -p "$b/replay-out/accepted"; done
# The native builds run first: a Wine run is judged against their exit code.
order=()
for i in "${!exes[@]}"; do [ "${exes[$i]%.exe}" != "${exes[$i]}" ] || order+=("$i"); done
for i in "${!exes[@]}"; do [ "${exes[$i]%.exe}" = "${exes[$i]}" ] || order+=("$i"); done
# Every line is read first: a malformed one stops the run before any replay.
names=()
want=()
seeds=()
expects=()
program_options=()
while read -r name hash rest; do
  case "$name" in '' | '#'*) continue ;; esac
  # The harness's options, then "--" and the program's.
  seed_saves=""
  expect_saves=""
  read -r -a words <<<"$rest"
  w=0
  while [ "$w" -lt ${#words[@]} ] && [ "${words[$w]}" != "--" ]; do
    case "${words[$w]}" in
      --seed-saves) seed_saves=${words[$((w + 1))]:-} ;;
      --expect-saves) expect_saves=${words[$((w + 1))]:-} ;;
      *) break ;;
    esac
    w=$((w + 2))
  done
  if [ "$w" -ge ${#words[@]} ] || [ "${words[$w]}" != "--" ]; then
    echo "replay $name: replays.txt: not \"NAME SHA256 [--seed-saves NAME] [--expect-saves NAME] -- OPTIONS\"" >&2
    exit 2
  fi
  options="${words[*]:$((w + 1))}"
  if [ "$mode" = record ] && [ -n "$only" ] && [ "$name" != "$only" ]; then continue; fi
  names+=("$name")
  want+=("$hash")
  seeds+=("$seed_saves")
  expects+=("$expect_saves")
  program_options+=("$options")
done <"$list"

# Replay number $1: its runs on every build, what they say on standard
# output, "ok" or "failed" in its scratch folder's result file.
one_replay() {
  local k=$1
  local name=${names[$k]} hash=${want[$k]} options=${program_options[$k]}
  seed_saves=${seeds[$k]}
  expect_saves=${expects[$k]}
  sc=$scratch/r$k
  mkdir -p "$sc"
  ok=1
  hashes=()
  codes=()
  native_code=""
  for i in "${order[@]}"; do
    frame="${builds[$i]}/replay-out/$name.bmp"
    # A run under Wine that did not finish (no frame, or an exit code other
    # than the native build's) is run once more, saying so: Wine itself now
    # and then fails a process on a busy machine. A frame that differs, or a
    # failure that repeats, is never let through.
    if [ "${exes[$i]%.exe}" != "${exes[$i]}" ]; then tries=2; else tries=1; fi
    for try in $(seq 1 "$tries"); do
      if run_one "$i" "$options" "$frame"; then
        written=1
      else
        written=0
      fi
      if [ "$try" -lt "$tries" ] &&
        { [ "$written" -eq 0 ] || { [ -n "$native_code" ] && [ "$code" != "$native_code" ]; }; }; then
        echo "replay $name: ${exes[$i]} did not finish (exit code $code, frame written: $written), run again;" \
          "it said: $(tail -n 3 "$sc/$i.err" 2>/dev/null | tr '\n' ' ')"
        continue
      fi
      break
    done
    if [ "$written" -eq 1 ]; then
      hashes[i]=$(sha256sum "$sc/$i.bmp" | cut -d' ' -f1)
    else
      echo "replay $name: no frame written by ${exes[$i]}, or its saves differ (exit code $code);" \
        "it said: $(tail -n 3 "$sc/$i.err" 2>/dev/null | tr '\n' ' ')"
      hashes[i]=none
      ok=0
    fi
    codes[i]=$code
    [ "${exes[$i]%.exe}" != "${exes[$i]}" ] || [ -n "$native_code" ] || native_code=$code
  done
  first=${hashes[0]}
  for i in "${!builds[@]}"; do
    if [ "${codes[$i]}" != "${codes[0]}" ]; then
      echo "replay $name: the builds end differently: ${exes[0]} exit code ${codes[0]}, ${exes[$i]} ${codes[$i]}"
      ok=0
    fi
    if [ "${hashes[$i]}" != "$first" ]; then
      echo "replay $name: the builds write different frames: ${exes[0]} $first, ${exes[$i]} ${hashes[$i]}" \
        "(compare ${builds[0]}/replay-out/$name.bmp and ${builds[$i]}/replay-out/$name.bmp)"
      ok=0
    fi
  done
  if [ "$mode" = check ]; then
    for i in "${!builds[@]}"; do
      if [ "${hashes[$i]}" = "$hash" ]; then
        cp "$sc/$i.bmp" "${builds[$i]}/replay-out/accepted/$hash.$$.$k" &&
          mv -f "${builds[$i]}/replay-out/accepted/$hash.$$.$k" "${builds[$i]}/replay-out/accepted/$hash.bmp"
      elif [ "${hashes[$i]}" != none ]; then
        echo "replay $name: frame changed on ${exes[$i]} ($hash -> ${hashes[$i]}), see ${builds[$i]}/replay-out/$name.bmp"
        ok=0
      fi
    done
  elif [ $ok -eq 1 ]; then
    out="${builds[0]}/replay-out"
    /usr/bin/convert "$sc/0.bmp" "$out/$name.png"
    if [ "$first" != "$hash" ]; then
      touch "$sc/changed"
      if old=$(accepted "$hash"); then
        /usr/bin/convert "$old" \( -size 8x320 xc:magenta \) "$sc/0.bmp" -gravity center +append \
          "$out/$name.changed.png"
        echo "replay $name changed: $hash -> $first (old | new: $out/$name.changed.png)"
      else
        echo "replay $name changed: $hash -> $first (the old frame was never checked here: new only in $out/$name.png)"
      fi
    fi
    python3 - "$list" "$name" "$first" <<'PY'
import sys
path, name, new = sys.argv[1:]
lines = open(path).read().split("\n")
for i, line in enumerate(lines):
    parts = line.split(" ", 2)
    if parts[0] == name:
        parts[1] = new
        lines[i] = " ".join(parts)
open(path, "w").write("\n".join(lines))
PY
  fi
  if [ $ok -eq 1 ]; then echo ok >"$sc/result"; else echo failed >"$sc/result"; fi
}

# Replays run side by side in check mode (each in a folder of its own);
# recording rewrites replays.txt, so one at a time.
if [ "$mode" = record ]; then parallel=1; else parallel=${TN_REPLAY_JOBS:-$(($(nproc) / 2 > 0 ? $(nproc) / 2 : 1))}; fi
# The longest first (by frames asked for, or a script's last "at"), so that
# no long one starts last.
frames_of() {
  local o=" $1 " n=0
  [[ $o =~ \ --frames\ ([0-9]+) ]] && n=${BASH_REMATCH[1]}
  if [[ $o =~ \ --script\ ([^ ]+) ]]; then
    local last
    last=$(sed -n 's/^at \([0-9]*\).*/\1/p' "$here/${BASH_REMATCH[1]}" 2>/dev/null | sort -n | tail -n 1)
    [ "${last:-0}" -le "$n" ] || n=$last
  fi
  echo "$n"
}
mapfile -t run_order < <(for k in "${!names[@]}"; do echo "$(frames_of "${program_options[$k]}") $k"; done |
  sort -k1,1nr -k2,2n | cut -d' ' -f2)
for k in "${run_order[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  mkdir -p "$scratch/r$k"
  one_replay "$k" >"$scratch/r$k/log" 2>&1 &
done
wait
passed=0
failed=0
changed=()
for k in "${!names[@]}"; do
  cat "$scratch/r$k/log"
  if [ "$(cat "$scratch/r$k/result" 2>/dev/null)" = ok ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
  [ ! -f "$scratch/r$k/changed" ] || changed+=("${names[$k]}")
done
if [ "$mode" = record ]; then echo "replay: ${#changed[@]} changed${changed:+: ${changed[*]}}"; fi
echo "replay: $passed passed, $failed failed on ${#builds[@]} build(s)"
[ "$failed" -eq 0 ]
