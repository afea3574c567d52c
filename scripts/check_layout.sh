#!/usr/bin/env bash
# The tree's layout rules, checked on the repository (or on the tree given as
# the first argument). Every failure is one line: file:line: rule: detail.
#
# Module direction (the CMake link graph): runtime, then audio, then the game
# (game/ and render/ build one library), with the host beside the game; the
# entry files put the host and the game together through the game factory.
# The launcher stands alone on runtime.
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd -P)
cd "$root"

# Files as git sees them when the root is a work tree of its own, else all
# files below it (a test's fake tree).
if [ "$(git rev-parse --show-toplevel 2>/dev/null || true)" = "$root" ]; then
  files=$(git ls-files --cached --others --exclude-standard)
else
  files=$(find . -path ./.git -prune -o -path ./build -prune -o -type f -print | sed 's|^\./||' | sort)
fi
sources=$(printf '%s\n' "$files" | grep -E '\.(cpp|h|hpp|cc)$' || true)

failures=""
fail() { failures+="$1"$'\n'; }

# Win32 lives only in */win32/ folders: portable code never sees it.
while IFS= read -r hit; do
  if [ -n "$hit" ]; then fail "$hit: win32: Win32 outside a win32/ folder"; fi
done < <(printf '%s\n' "$sources" | grep -v -E '(^|/)win32/' \
  | xargs -r -d '\n' grep -n -H -E '#include *<windows\.h>|\b_WIN32\b|\bHWND\b|\bWINAPI\b' | cut -d: -f1,2 || true)

# The host headers the game side may use: the hooks it implements and the
# display options its screens show.
game_host_headers="host/game_hooks.h host/display_options.h"
# The files that may build the game: its own definition and the programs' entries.
# Tests and tools are programs of their own and may make a game too.
factory_users="game/game_factory.cpp host/win32/entry_win32.cpp host/native/entry_native.cpp"

# Every quoted include of the modules' sources: file, line, included path.
includes=$(printf '%s\n' "$sources" | grep -E '^(runtime|audio|game|render|host|launcher)/' \
  | xargs -r -d '\n' grep -n -H -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' \
  | sed -E 's/^([^:]+):([0-9]+):.*"([^"]+)".*/\1 \2 \3/' || true)

while read -r file line inc; do
  [ -n "$file" ] || continue
  at="$file:$line"
  top=${inc%%/*}
  case "$file" in
    runtime/*)
      case "$top" in audio | game | render | host | launcher | tools)
        fail "$at: runtime-below: runtime/ includes nothing above it, not \"$inc\"" ;;
      esac ;;
    audio/*)
      case "$top" in game | render | host | launcher | tools)
        fail "$at: audio-below: audio/ includes nothing above it, not \"$inc\"" ;;
      esac ;;
    game/* | render/*)
      case "$top" in
        host)
          case " $game_host_headers " in *" $inc "*) ;; *)
            fail "$at: game-host-interface: the game reaches host/ only through $game_host_headers, not \"$inc\"" ;;
          esac ;;
        launcher | tools) fail "$at: game-below: the game includes no \"$inc\"" ;;
      esac ;;
    host/*)
      case "$top" in
        render) fail "$at: host-no-game: host/ sees the game only through the factory, not \"$inc\"" ;;
        game)
          [ "$inc" = game/game_factory.h ] ||
            fail "$at: host-no-game: host/ sees the game only through the factory, not \"$inc\"" ;;
        launcher) fail "$at: host-no-launcher: the game program includes no \"$inc\"" ;;
      esac ;;
    launcher/*)
      case "$top" in audio | game | render | host)
        fail "$at: launcher-alone: the launcher includes nothing of the game program but runtime/, not \"$inc\"" ;;
      esac ;;
  esac
  if [ "$inc" = game/game_factory.h ]; then
    case " $factory_users " in *" $file "*) ;; *)
      fail "$at: game-factory: only the entry files ($factory_users) include game/game_factory.h" ;;
    esac
  fi
done <<<"$includes"

# The old single tag of a departure note: a note says Faithful: or Fix: instead.
old_tag="Deliberat""e:"
while IFS= read -r hit; do
  if [ -n "$hit" ]; then fail "$hit: note-tag: \"$old_tag\" is retired; tag the note Faithful: or Fix: (see FAITHFULNESS.md)"; fi
done < <(printf '%s\n' "$files" | xargs -r -d '\n' grep -I -n -H -F "$old_tag" | cut -d: -f1,2 || true)

if [ -n "$failures" ]; then
  printf 'layout check: FAILED\n%s' "$failures"
  exit 1
fi
echo "layout check: ok"
