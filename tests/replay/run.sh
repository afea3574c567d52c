#!/usr/bin/env bash
# Replays: scripted dump runs of the game whose final frames must not change.
# replays.txt holds one replay a line, "NAME SHA256 OPTIONS...", the options
# following --dump FILE; the comment lines above an entry say what its frame
# shows. Each replay runs in a fresh folder with fresh saves, on the demo data.
#
#   run.sh BUILD_DIR                 check every replay
#   run.sh BUILD_DIR --record NAME   run NAME, write its new hash into replays.txt
#   run.sh BUILD_DIR --record-all    the same for every replay
# The frames are left in BUILD_DIR/replay-out/NAME.bmp (and .png for recorded ones).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:?usage: run.sh BUILD_DIR [--record NAME | --record-all]}" && pwd)
mode=${2:-check}
only=${3:-}
list="$here/replays.txt"

exe=""
wine=()
if [ -f "$build/dist/bin/tinhollow_port.exe" ]; then
  exe="$build/dist/bin/tinhollow_port.exe"
  if [ -z "${WINEPREFIX:-}" ]; then
    # shellcheck source=/dev/null
    source "$root/scripts/wine_env.sh" "$build" >/dev/null
    trap wine_stop EXIT
  fi
  wine=("${TN_WINE64:-/usr/lib/wine/wine64}")
elif [ -x "$build/dist/bin/tinhollow_port" ]; then
  exe="$build/dist/bin/tinhollow_port"
else
  echo "replay: no tinhollow_port in $build/dist/bin" >&2
  exit 1
fi
data=$(sed -n 's/^TN_DEMO_DATA_DIR:INTERNAL=//p' "$build/CMakeCache.txt")
[ -f "$data/RP1" ] || { echo "replay: no demo data at '$data'" >&2; exit 1; }

# Paths as the program sees them.
host_path() { if [ ${#wine[@]} -gt 0 ]; then echo "Z:$1"; else echo "$1"; fi; }

out="$build/replay-out"
mkdir -p "$out"
passed=0
failed=0
while read -r name hash options; do
  case "$name" in '' | '#'*) continue ;; esac
  if [ "$mode" = "--record" ] && [ "$name" != "$only" ]; then continue; fi
  work=$(mktemp -d)
  mkdir -p "$work/saves"
  # shellcheck disable=SC2086
  (cd "$work" && "${wine[@]}" "$exe" --data "$(host_path "$data")" --saves "$(host_path "$work/saves")" \
    --dump "$(host_path "$work/frame.bmp")" $options >/dev/null 2>&1) || true
  if [ ! -f "$work/frame.bmp" ]; then
    echo "replay $name: no frame written"
    failed=$((failed + 1))
    rm -rf "$work"
    continue
  fi
  got=$(sha256sum "$work/frame.bmp" | cut -d' ' -f1)
  cp "$work/frame.bmp" "$out/$name.bmp"
  rm -rf "$work"
  if [ "$mode" = "check" ]; then
    if [ "$got" = "$hash" ]; then
      passed=$((passed + 1))
    else
      echo "replay $name: frame changed ($hash -> $got), see $out/$name.bmp"
      failed=$((failed + 1))
    fi
  else
    /usr/bin/convert "$out/$name.bmp" "$out/$name.png" 2>/dev/null || true
    [ "$got" = "$hash" ] || echo "replay $name: $hash -> $got"
    python3 - "$list" "$name" "$got" <<'PY'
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
    passed=$((passed + 1))
  fi
done <"$list"
echo "replay: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
