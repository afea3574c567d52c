#!/usr/bin/env bash
# The long kill-during-save series: 1000 saves killed at random moments on the
# native build (ASan/UBSan); the test command runs 50 of them.
#   scripts/kill_trials.sh [RUNS] [extra options, e.g. --seed S]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TN_BUILD_DIR:-$root/build}/native
runs=${1:-1000}
shift || true
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTN_SANITIZE=ON >/dev/null
cmake --build "$build" -j 5 --target save_kill_trials
"$build/tests/game/save_kill_trials" --runs "$runs" "$@"
