#!/usr/bin/env bash
# Measures the README's Performance table again and prints it: builds the
# Release build (and the Windows game for start-up and memory), pins every
# measurement to one processor core and repeats it; each figure is shown as
# the minimum and the median of the repetitions, and against its limit (a
# memset, a memcpy, unzip) measured in the same run.
#   scripts/bench.sh [REPETITIONS]     (default 9)
#   scripts/bench.sh --report          the table of the last run again
# TN_BENCH_CORE: the core to pin to (default the last one); TN_BENCH_NO_WINE=1
# leaves out the Windows start-up and memory rows.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
release=$root/build/release
windows=$root/build/windows-release
out=$release/bench-results
report_only=0
if [ "${1:-}" = --report ]; then
  report_only=1
  [ -f "$out/run.txt" ] || { echo "bench.sh: no earlier run in $out" >&2; exit 1; }
  read -r reps core load_before load_after <"$out/run.txt"
  load_before=${load_before//,/ } load_after=${load_after//,/ }
else
  reps=${1:-9}
  core=${TN_BENCH_CORE:-$(($(nproc) - 1))}
fi
jobs=${TN_BENCH_JOBS:-4}

if [ $report_only = 0 ]; then
  echo "== building (Release)" >&2
  cmake -S . -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$release" -j "$jobs" --target graphics_bench sprites_bench in_level_bench install_process >&2
  if [ "${TN_BENCH_NO_WINE:-0}" != 1 ]; then
    cmake -S . -B "$windows" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DTN_NATIVE_BUILD_DIR="$release" >/dev/null
    cmake --build "$windows" -j "$jobs" --target tinhollow_port >&2
  fi

  rm -rf "$out"
  mkdir -p "$out"
  load_before=$(cut -d' ' -f1-3 /proc/loadavg)
  pin=(taskset -c "$core")
  for bench in graphics_bench sprites_bench in_level_bench; do
    echo "== $bench ($reps repetitions on core $core)" >&2
    # Run in the results folder: the in-level bench's game keeps its records there.
    (cd "$out" && "${pin[@]}" "$release/tests/bench/$bench" --benchmark_repetitions="$reps" \
      --benchmark_min_time=0.1 --benchmark_out="$out/$bench.json" --benchmark_out_format=json >/dev/null)
  done

  echo "== jar install against unzip, whole processes, paired" >&2
  jar=$(sed -n 's/^TN_DEMO_DATA_DIR:INTERNAL=//p' "$release/CMakeCache.txt")/demo.jar
  "${pin[@]}" python3 - "$release/tests/bench/install_process" "$jar" "$reps" "$out/install.json" <<'PY'
import json, os, shutil, subprocess, sys, tempfile, time
program, jar, reps, result = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
work = tempfile.mkdtemp()
commands = {"launcher": lambda d: [program, jar, d], "unzip": lambda d: ["unzip", "-o", "-q", jar, "-d", d]}

def timed(name, k):
    folder = os.path.join(work, f"{name}{k}")
    os.makedirs(folder)
    t0 = time.perf_counter()
    subprocess.run(commands[name](folder), check=True)
    t = time.perf_counter() - t0
    shutil.rmtree(folder)
    return t

for k in range(2):  # warm-up: the jar and both programs in the page cache
    timed("launcher", k), timed("unzip", k)
pairs = []
for k in range(reps):
    # Each pair in turn order, so that neither side always runs first.
    a, b = ("launcher", "unzip") if k % 2 == 0 else ("unzip", "launcher")
    t = {a: timed(a, k + 10), b: timed(b, k + 10)}
    pairs.append((t["launcher"], t["unzip"]))
shutil.rmtree(work)
json.dump({"pairs": pairs, "jar_bytes": os.path.getsize(jar)}, open(result, "w"))
PY

  if [ "${TN_BENCH_NO_WINE:-0}" != 1 ]; then
    echo "== start-up and memory under Wine (1 warm-up run + $reps)" >&2
    "${pin[@]}" bash tests/bench/startup_bench.sh "$windows" $((reps + 1)) 6 >"$out/startup.txt"
    # The same with the GDI presenter: the default takes Direct3D 11 where Wine offers it.
    "${pin[@]}" bash tests/bench/startup_bench.sh "$windows" $((reps + 1)) 6 --present gdi >"$out/startup_gdi.txt"
  fi
  load_after=$(cut -d' ' -f1-3 /proc/loadavg)
  echo "$reps $core ${load_before// /,} ${load_after// /,}" >"$out/run.txt"
fi

python3 - "$out" "$reps" "$core" "$load_before" "$load_after" <<'PY'
import json, os, re, statistics, sys
out, reps, core, load_before, load_after = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5]
times, errors = {}, {}
for name in ("graphics_bench", "sprites_bench", "in_level_bench"):
    for b in json.load(open(os.path.join(out, name + ".json")))["benchmarks"]:
        if b.get("error_occurred"):
            errors[b["run_name"]] = b.get("error_message", "failed")
        elif b.get("run_type") == "iteration":
            scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
            times.setdefault(b["run_name"], []).append(b["real_time"] * scale)

def stat(name):
    if name in errors:
        sys.exit(f"bench.sh: {name} failed: {errors[name]}")
    if name not in times:
        sys.exit(f"bench.sh: no result for {name}")
    return min(times[name]), statistics.median(times[name])

def show(ns):
    if ns >= 1e6:
        return f"{ns / 1e6:.2f} ms"
    if ns >= 1e4:
        return f"{ns / 1e3:.1f} µs"
    return f"{ns / 1e3:.2f} µs" if ns >= 1e3 else f"{ns:.0f} ns"

failed_goals = []

def goal_text(what, ratio, goal):
    if goal is None:
        return ""
    if ratio > goal:
        failed_goals.append(f"{what} {ratio:.2f}× (goal {goal}×)")
    return f"≤ {goal}×: {'met' if ratio <= goal else 'not met'}"

# The goal is judged on the ratio of the minima, the figure least disturbed by other load.
def row(what, name, ref, against, goal=None, short=None):
    lo, med = stat(name)
    rlo, rmed = stat(ref)
    ratio = lo / rlo
    print(f"| {what} | {show(lo)} | {show(med)} | {ratio:.2f}× / {med / rmed:.2f}× {against} ({show(rlo)}) | "
          f"{goal_text(short or what, ratio, goal)} |")

cpu = next((l.split(":", 1)[1].strip() for l in open("/proc/cpuinfo") if l.startswith("model name")), "?")
avx2 = "avx2" in open("/proc/cpuinfo").read()
print(f"Machine: {cpu}, {os.cpu_count()} cores{' with AVX2' if avx2 else ''}; every figure pinned to core {core}, "
      f"{reps} repetitions; load average {load_before} before, {load_after} after.")
print()
print("| What | Min | Median | Against its limit (min / median) | Goal |")
print("|---|---|---|---|---|")
mc = "a `memcpy` of the rows"
g = "BM_DrawRegion57x38/fill:{}/transform:{}"
row("`drawRegion` 57×38, every pixel blended (alpha 0x80)", g.format(1, 0), "BM_MemcpyRows57x38", mc)
for path, label in ((2, "AVX2"), (1, "SSE2"), (0, "scalar reference")):
    row(f"the same rows alone, {label}", f"BM_BlendRows57x38/path:{path}", "BM_MemcpyRows57x38", mc)
row("`drawRegion` 57×38, half clear, half opaque pixels", g.format(2, 0), "BM_MemcpyRows57x38", mc)
for t, label in ((0, "plain"), (2, "mirrored"), (3, "turned")):
    row(f"`drawRegion` 57×38, opaque, {label}", g.format(0, t), "BM_MemcpyRows57x38", mc)
for n in (4, 6, 8):
    sse2 = f"BM_BlendRowsShort/path:1/length:{n}"
    row(f"rows of {n} pixels (glyph-like), AVX2", f"BM_BlendRowsShort/path:2/length:{n}", sse2, "the SSE2 path")
    row(f"rows of {n} pixels, the path drawing takes", f"BM_BlendRowsShort/path:3/length:{n}", sse2,
        "the SSE2 path")
row("50 sprites 32×32 (clear border, soft ring, opaque middle)", "BM_Sprites50", "BM_MemcpySprites50Pixels",
    "a `memcpy` of the same pixels", 4.5, "50 sprites")
row("a line of 40 glyphs, looked up through the engine's glyph cache", "BM_TextLine40/cache:1",
    "BM_MemcpyText40Pixels", "a `memcpy` of the same pixels", 6, "40 glyphs")
row("the same, each glyph looked up in the font's table", "BM_TextLine40/cache:0", "BM_MemcpyText40Pixels",
    "a `memcpy` of the same pixels")
row("full tile layer 853×299", "BM_TileLayerFull", "BM_MemcpyTileLayerPixels", "a `memcpy` of the same pixels")
ms = "the framebuffer `memset`"
row("in-level frame, world stepping, player walking, width 240", "BM_InLevelFrame/240",
    "BM_FramebufferMemset/240", ms, 3, "in-level frame at 240")
row("the same, width 853", "BM_InLevelFrame/853", "BM_FramebufferMemset/853", ms, 2.5, "in-level frame at 853")
row("in-level frame, busy room stepping (10 enemies, 20 shots), width 240", "BM_InLevelFrameBusy/240/10",
    "BM_FramebufferMemset/240", ms, 5, "busy room")
row("in-level frame with the message box open, width 240", "BM_InLevelFrameMessageBox/240",
    "BM_FramebufferMemset/240", ms)
row("the same, width 853", "BM_InLevelFrameMessageBox/853", "BM_FramebufferMemset/853", ms)

inst = json.load(open(os.path.join(out, "install.json")))
launcher = [p[0] * 1e9 for p in inst["pairs"]]
unzip = [p[1] * 1e9 for p in inst["pairs"]]
paired = [p[0] / p[1] for p in inst["pairs"]]
r = statistics.median(paired)
print(f"| jar install of the demo jar ({inst['jar_bytes'] // 1024} KiB), the launcher's install as a process | "
      f"{show(min(launcher))} | {show(statistics.median(launcher))} | {min(paired):.2f}× / {r:.2f}× `unzip` "
      f"as a process on the same jar (min {show(min(unzip))}, median {show(statistics.median(unzip))}; "
      f"ratios of {len(paired)} pairs) | {goal_text('jar install (median of the paired ratios)', r, 0.8)} |")

for name, how in (("startup.txt", "the default presenter"), ("startup_gdi.txt", "`--present gdi`")):
    startup = os.path.join(out, name)
    if not os.path.exists(startup):
        continue
    runs = []
    for line in open(startup):
        m = re.match(r"run (\d+): window (\d+) ms, first frame (\d+) ms, peak memory ([\d.]+) MiB", line)
        if m and int(m.group(1)) > 1:
            runs.append(tuple(float(v) for v in m.groups()[1:]))
    if runs:
        col = lambda i: [r[i] for r in runs]
        print(f"| start-up under Wine to the window / first presented frame, {how} | {min(col(0)):.0f} / "
              f"{min(col(1)):.0f} ms | {statistics.median(col(0)):.0f} / {statistics.median(col(1)):.0f} ms | "
              f"runs 2..{len(runs) + 1} (run 1 is the warm-up) | |")
        print(f"| peak memory of the game under Wine on the demo data, {how} | {min(col(2)):.1f} MiB | "
              f"{statistics.median(col(2)):.1f} MiB | VmHWM of the game's process after 6 s, each run | |")
    else:
        print(f"| start-up under Wine, {how} | failed | | see {startup} | |")

print()
print("Scaling: the in-level frame with the world stepping and N enemies kept on screen with N shots of each "
      "side, min time and ratio of minima against the `memset` of the same framebuffer.")
print()
widths = (240, 400, 640, 853)
print("| Enemies | " + " | ".join(f"width {w}" for w in widths) + " |")
print("|---|" + "---|" * len(widths))
for n in (1, 4, 8, 10):
    cells = []
    for w in widths:
        lo, _ = stat(f"BM_InLevelFrameBusy/{w}/{n}")
        ref, _ = stat(f"BM_FramebufferMemset/{w}")
        cells.append(f"{show(lo)} ({lo / ref:.1f}×)")
    print(f"| {n} | " + " | ".join(cells) + " |")
print()
print("Goals not met: " + ("; ".join(failed_goals) if failed_goals else "none") + ".")
PY
