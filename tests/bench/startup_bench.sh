#!/usr/bin/env bash
# Start-up of the Windows game under Wine on the demo data: the time from
# starting the program to its window, and to the first frame presented in it
# (the first time the window's pixels are not all black), and the program's
# peak resident memory (VmHWM) after SECONDS of running. On a 1280x1024
# virtual screen, in a Wine prefix of its own, RUNS times (the first run also
# pays for the prefix's first start, so it is reported apart). Arguments
# after SECONDS go to the game (e.g. --present gdi).
#   startup_bench.sh BUILD_DIR [RUNS [SECONDS [GAME ARGUMENTS...]]]
set -euo pipefail
build=$(cd "${1:?usage: startup_bench.sh BUILD_DIR [RUNS [SECONDS]]}" && pwd)
runs=${2:-5}
seconds=${3:-10}
shift $(($# < 3 ? $# : 3))
data=$(sed -n 's/^TN_DEMO_DATA_DIR:INTERNAL=//p' "$build/CMakeCache.txt")
export WINEPREFIX=$build/wineprefix-bench WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
/usr/lib/wine/wineserver -k 2>/dev/null || true
work=$(mktemp -d)
trap 'rm -rf "$work"; /usr/lib/wine/wineserver -k 2>/dev/null || true' EXIT
xvfb-run -a -s '-screen 0 1280x1024x24' python3 - "$build/dist/bin/tinhollow_port.exe" "$data" "$work" "$runs" \
  "$seconds" "$@" <<'PY'
import os, struct, subprocess, sys, time
exe, data, work, runs, seconds = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), float(sys.argv[5])
extra = sys.argv[6:]
wine = "/usr/lib/wine/wine64"
title = "Plover: Tinhollow Port"

def window():
    r = subprocess.run(["xdotool", "search", "--name", title], capture_output=True, text=True)
    ids = r.stdout.split()
    return ids[0] if ids else None

def drawn(win):
    # XWD: a big-endian header (its own size first, the colour count at 19),
    # the colour map, then the pixels; black is all zero bytes.
    r = subprocess.run(["xwd", "-id", win, "-silent"], capture_output=True)
    if r.returncode != 0 or len(r.stdout) < 100:
        return False
    header = struct.unpack(">25I", r.stdout[:100])
    start = header[0] + header[19] * 12
    return r.stdout[start:].strip(b"\0") != b""

def peak(pid):
    try:
        for line in open(f"/proc/{pid}/status"):
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    except OSError:
        pass
    return None

subprocess.run([wine, "wineboot", "--init"], capture_output=True)
results = []
for run in range(runs):
    saves = os.path.join(work, f"saves{run}")
    os.makedirs(saves, exist_ok=True)
    t0 = time.monotonic()
    p = subprocess.Popen([wine, exe, "--data", "Z:" + data, "--saves", "Z:" + saves, "--windowed"] + extra,
                         cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    win = None
    t_window = t_frame = None
    while time.monotonic() - t0 < 30 and t_frame is None:
        if win is None:
            win = window()
            if win is not None:
                t_window = time.monotonic() - t0
        elif drawn(win):
            t_frame = time.monotonic() - t0
        time.sleep(0.005)
    time.sleep(max(0.0, seconds - (time.monotonic() - t0)))
    kb = peak(p.pid)
    subprocess.run([wine, "taskkill", "/im", "tinhollow_port.exe"], capture_output=True)
    try:
        p.wait(timeout=10)
    except subprocess.TimeoutExpired:
        p.kill()
        p.wait()
    results.append((t_window, t_frame, kb))
    fmt = lambda t: "none" if t is None else f"{t * 1000:.0f} ms"
    print(f"run {run + 1}: window {fmt(t_window)}, first frame {fmt(t_frame)}, peak memory "
          f"{'?' if kb is None else f'{kb / 1024:.1f} MiB'}")
later = [r for r in results[1:] if r[1] is not None]
if later:
    frames = sorted(r[1] for r in later)
    windows = sorted(r[0] for r in later)
    kbs = sorted(r[2] for r in later if r[2] is not None)
    print(f"start-up (runs 2..{runs}, median): window {windows[len(windows) // 2] * 1000:.0f} ms, first frame "
          f"{frames[len(frames) // 2] * 1000:.0f} ms; peak memory {kbs[len(kbs) // 2] / 1024:.1f} MiB" if kbs else "")
PY
