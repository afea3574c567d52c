#!/usr/bin/env bash
# Soak: random key input (--fuzz) on every level in turn, on the headless
# native build with ASan/UBSan, for a given time (an hour by default; the
# test command runs 60 seconds). Each level gets an equal share of the time
# in one long dump run with a fresh saves folder; a run the game itself ends
# (exit 42, the fuzzer chose quit) is started again with the next seed.
# The resident memory of the running game is sampled every INTERVAL seconds.
#
#   scripts/soak.sh [SECONDS [INTERVAL]]      (defaults 3600 and 60)
# Fails on a sanitizer report, a crash or any other exit code; prints the
# memory samples (first and last of each level, and of the whole soak) and
# every kind of exception the game logged, for a reader to judge.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-3600}
interval=${2:-60}
build=${TN_BUILD_DIR:-$root/build}/native
levels=14

if [ -z "${TN_SOAK_NO_BUILD:-}" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTN_SANITIZE=ON >/dev/null
  cmake --build "$build" -j 5 --target tinhollow_port demo_data >/dev/null
fi
exe="$build/dist/bin/tinhollow_port"
data="$build/demo-data"
[ -x "$exe" ] && [ -f "$data/RP1" ] || { echo "soak: no $exe or demo data" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A small quarantine, so that freed memory is reused and a real growth shows.
export ASAN_OPTIONS=detect_leaks=0:quarantine_size_mb=16:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

share=$((seconds / levels))
[ "$share" -ge 2 ] || share=2
status=0
seed=1
samples="$work/samples.txt"
: >"$samples"
start=$(date +%s)
sample() {
  local rss
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$1/status" 2>/dev/null || true)
  if [ -n "$rss" ]; then echo "$(($(date +%s) - start)) $2 $rss" >>"$samples"; fi
}
echo "soak: $levels levels, ${share}s each, memory every ${interval}s"
for level in $(seq 1 "$levels"); do
  end=$(($(date +%s) + share))
  runs=0
  while [ "$(date +%s)" -lt "$end" ] && [ $status -eq 0 ]; do
    run="$work/level$level-$runs"
    mkdir -p "$run/saves"
    (cd "$run" && exec "$exe" --data "$data" --saves "$run/saves" --dump "$run/frame.bmp" --frames 2000000000 \
      --clock 1000 --level "$level:0" --fuzz "$seed" >"$run/out.txt" 2>&1) &
    pid=$!
    # The first sample once the level is running, then one every interval
    # and a last one just before the run is stopped.
    next_sample=$(($(date +%s) + 1))
    while kill -0 "$pid" 2>/dev/null && [ "$(date +%s)" -lt "$end" ]; do
      if [ "$(date +%s)" -ge "$next_sample" ]; then
        sample "$pid" "$level"
        next_sample=$((next_sample + interval))
      fi
      sleep 1
    done
    sample "$pid" "$level"
    code=0
    if kill -0 "$pid" 2>/dev/null; then
      kill -KILL "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    else
      wait "$pid" || code=$?
    fi
    if grep -qE 'AddressSanitizer|LeakSanitizer|runtime error:' "$run/out.txt"; then
      echo "soak: level $level, seed $seed: sanitizer report:"
      head -40 "$run/out.txt"
      status=1
    elif [ $code -ne 0 ] && [ $code -ne 42 ]; then
      echo "soak: level $level, seed $seed: exit code $code"
      tail -20 "$run/out.txt"
      status=1
    fi
    if [ -f "$run/exceptions.log" ]; then cat "$run/exceptions.log" >>"$work/exceptions.txt"; fi
    runs=$((runs + 1))
    seed=$((seed + 1))
  done
  first=$(awk -v l="$level" '$2 == l {print $3; exit}' "$samples")
  last=$(awk -v l="$level" '$2 == l {v = $3} END {print v}' "$samples")
  echo "soak: level $level: $runs run(s), memory first ${first:-?} kB, last ${last:-?} kB"
  [ $status -eq 0 ] || break
done
echo "soak: memory samples (seconds, level, kB):"
awk '{printf "  %s\n", $0}' "$samples"
if [ -s "$samples" ]; then
  echo "soak: first sample $(head -1 "$samples" | cut -d' ' -f3) kB, last $(tail -1 "$samples" | cut -d' ' -f3) kB"
fi
if [ -f "$work/exceptions.txt" ]; then
  echo "soak: exceptions logged (count, first line of each kind):"
  grep -v '^ ' "$work/exceptions.txt" | sort | uniq -c | sort -rn | head -20
else
  echo "soak: no exceptions logged"
fi
[ $status -eq 0 ] && echo "soak: passed" || echo "soak: FAILED"
exit $status
