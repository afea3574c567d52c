#!/usr/bin/env bash
# Runs every test: the layout check, the native build with ASan/UBSan (with
# the replays and 50 kill-during-save trials), 300 hostile data sets and a
# minute of soak on it, the libFuzzer harnesses for a few seconds each, and
# the Windows build under Wine
# (its replays also on the native build: both must write the same frames),
# and the release zip installed and played on a new Wine prefix.
#   test.sh           all of the above
#   test.sh --quick   the inner loop: the layout and format checks, the native
#                     build's unit tests and replays, the Windows build and its
#                     unit tests; not the replays on both builds, the windowed
#                     tests, hostile data, soak or kill trials, fuzz harnesses,
#                     release package or run
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

quick=0
case "${1:-}" in
  "") ;;
  --quick) quick=1 ;;
  *)
    echo "usage: test.sh [--quick]" >&2
    exit 2
    ;;
esac

bash scripts/setup.sh
bash scripts/check_layout.sh
bash scripts/check_format.sh

jobs=$(nproc)
build=${TN_BUILD_DIR:-$root/build}

echo "== native build (ASan + UBSan)"
cmake -S . -B "$build/native" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTN_SANITIZE=ON >/dev/null
cmake --build "$build/native" -j "$jobs"
if [ $quick = 1 ]; then
  native_tests=(-L '^(unit|replay)$')
else
  native_tests=(-LE fuzz)
fi
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$build/native" -j "$jobs" --output-on-failure "${native_tests[@]}"

if [ $quick = 0 ]; then
  echo "== hostile data (300 mutated data sets, each played after a level jump and from the star chart)"
  bash scripts/hostile_data.sh "$build/native" --self-check
  bash scripts/hostile_data.sh "$build/native" --sets 300 --seed 1 --jobs "$jobs"

  echo "== soak (60 s of random input over every level, native build)"
  TN_SOAK_NO_BUILD=1 TN_BUILD_DIR="$build" bash scripts/soak.sh 60 5

  echo "== fuzz harnesses"
  CC=clang CXX=clang++ cmake -S . -B "$build/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTN_FUZZ=ON >/dev/null
  cmake --build "$build/fuzz" -j "$jobs" --target fuzzers
  ASAN_OPTIONS=halt_on_error=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir "$build/fuzz" -j "$jobs" --output-on-failure -L fuzz
fi

echo "== Windows build under Wine"
cmake -S . -B "$build/windows" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DTN_NATIVE_BUILD_DIR="$build/native" -DTN_TEST_SWITCHES=ON >/dev/null
cmake --build "$build/windows" -j "$jobs"
# The release package: signed, checked against the launcher's key, its
# programs free of test switches.
[ $quick = 1 ] || cmake --build "$build/windows" -j "$jobs" --target package_release
source scripts/wine_env.sh "$build/windows"
status=0
if [ $quick = 1 ]; then
  windows_tests=(-LE 'gui|replay')
else
  windows_tests=()
fi
ctest --test-dir "$build/windows" -j "$jobs" --output-on-failure ${windows_tests[@]+"${windows_tests[@]}"} || status=$?
wine_stop

if [ $quick = 0 ]; then
  echo "== the release on a new Wine prefix"
  TN_BUILD_DIR="$build" bash scripts/release_run.sh || status=$?
fi
exit $status
