#!/usr/bin/env bash
# The layout check on small fake trees: a clean one passes, and one breaking
# line per case fails with its file:line and the rule it breaks.
# Usage: check_layout_test.sh <check_layout.sh> <scratch folder>
set -euo pipefail
check=$1
scratch=$2
tag="Deliberat""e:"  # spelt in two so that the check does not refuse this file

# A tree that uses every permitted way across the modules.
make_clean_tree() {
  local t=$1
  rm -rf "$t"
  mkdir -p "$t"/{runtime,runtime/win32,audio,game,render,host/win32,host/native,launcher/app,tests/game,tools/route,scripts}
  printf '#include "runtime/java_types.h"\n#include "stb_image.h"\n' >"$t/runtime/graphics.cpp"
  printf '#include <windows.h>\nHWND window;\n' >"$t/runtime/win32/file_io_win32.cpp"
  printf '#include "runtime/engine.h"\n#include "audio/player.h"\n' >"$t/audio/sound_manager.cpp"
  printf '#include "host/game_hooks.h"\n#include "audio/player.h"\n' >"$t/game/game_factory.h"
  printf '#include "game/game_factory.h"\n' >"$t/game/game_factory.cpp"
  printf '  #  include "host/display_options.h"\n// Faithful: kept.\n// Fix: mended.\n' >"$t/game/host_display.h"
  printf '#include "game/game.h"\n#include "runtime/graphics.h"\n' >"$t/render/frame.cpp"
  printf '#include "runtime/engine.h"\n#include "audio/audio_worker.h"\n#include "tools/png_writer/png_writer.h"\n' \
    >"$t/host/program.cpp"
  printf '#include <windows.h>\n#include "game/game_factory.h"\n' >"$t/host/win32/entry_win32.cpp"
  printf '#include "game/game_factory.h"\n' >"$t/host/native/entry_native.cpp"
  printf '#include "launcher/app/launcher_app.h"\n#include "runtime/file_io.h"\n' >"$t/launcher/app/game_command.cpp"
  printf '#include "game/game_factory.h"\n#include "host/main_loop.h"\n' >"$t/tests/game/program_test.cpp"
  printf '#include "game/game_factory.h"\n' >"$t/tools/route/route.cpp"
  printf '# Tree\nA Deliberate-fault check is a test, not a note.\n' >"$t/README.md"
}

failed=0
clean="$scratch/clean"
make_clean_tree "$clean"
if ! out=$(bash "$check" "$clean" 2>&1); then
  echo "FAIL clean tree: the check refused it:"
  echo "$out"
  failed=1
fi

# case | file | its second line | what the report must say
while IFS='|' read -r name file text expect; do
  [ -n "$name" ] || continue
  tree="$scratch/$name"
  make_clean_tree "$tree"
  mkdir -p "$tree/$(dirname "$file")"
  printf '// line 1\n%s\n' "${text//@TAG@/$tag}" >"$tree/$file"
  if out=$(bash "$check" "$tree" 2>&1); then
    echo "FAIL $name: the check passed"
    failed=1
  elif ! grep -q -F -- "$file:2: $expect" <<<"$out"; then
    echo "FAIL $name: expected \"$file:2: $expect\" in:"
    echo "$out"
    failed=1
  elif [ "$(grep -c -E '^[^ ]+:[0-9]+: ' <<<"$out")" != 1 ]; then
    echo "FAIL $name: more than the one breaking line was reported:"
    echo "$out"
    failed=1
  fi
done <<'EOF'
win32-include|host/window_placement.cpp|#include <windows.h>|win32:
win32-type|audio/audio_device.h|void run(HWND owner);|win32:
runtime-game|runtime/engine.cpp|#include "game/game.h"|runtime-below:
runtime-audio|runtime/engine.cpp|#include "audio/sound_manager.h"|runtime-below:
runtime-host|runtime/win32/file_io_win32.cpp|#include "host/program.h"|runtime-below:
audio-host|audio/sound_manager.cpp|#include "host/program.h"|audio-below:
audio-game|audio/player.cpp|#include "game/game.h"|audio-below:
game-host|game/menus.cpp|#include "host/main_loop.h"|game-host-interface:
render-host|render/frame.cpp|  # include "host/presenter.h"|game-host-interface:
game-launcher|game/menus.cpp|#include "launcher/install/zip_reader.h"|game-below:
host-game|host/program.cpp|#include "game/game.h"|host-no-game:
host-render|host/main_loop.cpp|#include "render/frame.h"|host-no-game:
host-launcher|host/program.cpp|#include "launcher/app/launcher_app.h"|host-no-launcher:
launcher-host|launcher/app/game_command.cpp|#include "host/launch_options.h"|launcher-alone:
launcher-audio|launcher/update/staged_install.cpp|#include "audio/player.h"|launcher-alone:
factory-host|host/program.cpp|#include "game/game_factory.h"|game-factory:
factory-game|game/menus.cpp|#include "game/game_factory.h"|game-factory:
tag-source|game/menus.cpp|    // @TAG@ kept as it was.|note-tag:
tag-doc|README.md|@TAG@ a note in a document.|note-tag:
tag-script|scripts/test.sh|# @TAG@ in a script.|note-tag:
EOF

[ "$failed" = 0 ] && echo "check_layout: all cases as expected"
exit "$failed"
