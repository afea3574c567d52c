#!/usr/bin/env python3
"""Hostile game data: mutated copies of a data set, each played by the dump run.

A user's jar is not our generated data. This derives N data sets from one
(bit flips, truncated, extended and swapped entries, changed header fields,
odd map codes and sprite indices, bad PNG and WAV headers, short text tables),
plays each through the sanitizer build's dump run with random input, once
after a level jump and once from the star chart of a loaded game, and sorts
every run into one class:

  clean      nothing logged
  exception  a Java-level exception in exceptions.log (the frame went on)
  message    the program refused the data with a message and exit code 1
  native     a sanitizer report, a signal, crash.txt or std::terminate
  hang       no end within the time limit
  memory     peak resident memory over the limit

Everything follows from the seed: data set i of seed S is the same on every
machine. For each native fault, hang or memory run a recipe is kept (the
mutations, cut down to the fewest that still give that class), which
`--recipe FILE` writes out again as a data folder with the command to run.
The exit status is 1 when any run was native, hang or memory.
"""

import argparse
import concurrent.futures
import json
import os
import random
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

PACKS = ("RP1", "RP2", "RP3")
BAD_CLASSES = ("native", "hang", "memory")
INTERESTING_BYTES = (0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF)
INTERESTING_U16 = (0x0000, 0x0001, 0x00FF, 0x7FFF, 0x8000, 0xFFFF)
PNG_SIZES = (0, 1, 0xFFFF, 0x10000, 0x7FFFFFFF, 5000)
WAV_SIZES = (0, 1, 0x7FFFF000, 0xFFFFFFFF)
# RP2 indices of the level map and room files, and of the text table.
LEVEL_ENTRIES = list(range(2, 17)) + list(range(19, 34))
TEXT_TABLE = 50


# ---- Packs -----------------------------------------------------------------

def read_pack(path):
    with open(path, "rb") as f:
        data = f.read()
    wide = data[0] & 1
    count = struct.unpack(">H", data[1:3])[0]
    width = 4 if wide else 2
    pos = 3
    sizes = []
    for _ in range(count):
        sizes.append(int.from_bytes(data[pos:pos + width], "big"))
        pos += width
    types = list(data[pos:pos + count])
    pos += count + 4
    entries = []
    for size in sizes:
        entries.append(bytearray(data[pos:pos + size]))
        pos += size
    return {"types": types, "entries": entries}


def write_pack(path, pack):
    entries = pack["entries"]
    wide = any(len(e) > 0xFFFF for e in entries)
    out = bytearray([1 if wide else 0])
    out += struct.pack(">H", len(entries))
    for e in entries:
        out += len(e).to_bytes(4 if wide else 2, "big")
    out += bytes(pack["types"])
    out += struct.pack(">I", sum(len(e) for e in entries))
    for e in entries:
        out += e
    with open(path, "wb") as f:
        f.write(out)


def load_data_set(folder):
    return [read_pack(os.path.join(folder, name)) for name in PACKS]


def save_data_set(packs, folder):
    os.makedirs(folder, exist_ok=True)
    for name, pack in zip(PACKS, packs):
        write_pack(os.path.join(folder, name), pack)


# ---- Mutations ---------------------------------------------------------------
# A mutation is a small dict that names its pack, entry and every value it
# uses, so that a recipe replays exactly and can be cut down one by one.

def pick_entry(rng, packs, want=None):
    """A non-empty entry: of a kind (want(bytes) true) when one exists."""
    choices = []
    for p, pack in enumerate(packs):
        for e, entry in enumerate(pack["entries"]):
            if entry and (want is None or want(entry)):
                choices.append((p, e))
    if not choices:
        return None
    return rng.choice(choices)


def is_png(entry):
    return entry[:8] == b"\x89PNG\r\n\x1a\n"


def is_wav(entry):
    return entry[:4] == b"RIFF" and entry[8:12] == b"WAVE"


def plan_mutation(rng, packs):
    kind = rng.choices(
        ["flip", "byte", "u16", "truncate", "extend", "swap", "empty", "png", "wav", "text", "level", "cut"],
        weights=[14, 14, 12, 10, 5, 6, 5, 8, 6, 6, 14, 1])[0]
    if kind == "cut":
        # A pack file cut short, as a broken copy leaves it: the game must refuse it.
        return {"op": "cut", "pack": rng.randrange(3), "entry": 0, "bytes": rng.choice([1, 2, 100])}
    if kind == "png":
        target = pick_entry(rng, packs, is_png)
        if target:
            p, e = target
            return {"op": "png", "pack": p, "entry": e, "field": rng.choice(["width", "height", "depth", "idat"]),
                    "value": rng.choice(PNG_SIZES), "at": rng.randrange(1 << 30)}
        kind = "flip"
    if kind == "wav":
        target = pick_entry(rng, packs, is_wav)
        if target:
            p, e = target
            return {"op": "wav", "pack": p, "entry": e, "field": rng.choice(["data", "riff", "rate", "chunk"]),
                    "value": rng.choice(WAV_SIZES)}
        kind = "flip"
    if kind == "text":
        return {"op": "u16", "pack": 1, "entry": TEXT_TABLE, "at": rng.choice([0, rng.randrange(1 << 30)]),
                "value": rng.choice(INTERESTING_U16 + (448, 449, 450))}
    if kind == "level":
        entry = rng.choice(LEVEL_ENTRIES)
        return {"op": "byte", "pack": 1, "entry": entry, "at": rng.randrange(1 << 30), "count": rng.randint(1, 4),
                "value": rng.randrange(256)}
    if kind == "swap":
        a = pick_entry(rng, packs)
        b = pick_entry(rng, packs)
        return {"op": "swap", "pack": a[0], "entry": a[1], "pack2": b[0], "entry2": b[1]}
    p, e = pick_entry(rng, packs)
    if kind == "flip":
        return {"op": "flip", "pack": p, "entry": e, "bits": [rng.randrange(1 << 30) for _ in range(rng.randint(1, 8))]}
    if kind == "byte":
        return {"op": "byte", "pack": p, "entry": e, "at": rng.randrange(1 << 30), "count": 1,
                "value": rng.choice(INTERESTING_BYTES + (rng.randrange(256),))}
    if kind == "u16":
        # Header fields (counts, lengths, ids) sit near an entry's start.
        return {"op": "u16", "pack": p, "entry": e, "at": rng.choice([0, 1, 2, 3, 4, 6, rng.randrange(64)]),
                "value": rng.choice(INTERESTING_U16)}
    if kind == "truncate":
        return {"op": "truncate", "pack": p, "entry": e, "keep": rng.choice([0, 1, 2, 7, rng.randrange(1 << 30)])}
    if kind == "extend":
        return {"op": "extend", "pack": p, "entry": e, "count": rng.choice([1, 2, 64, 4096]), "value": rng.randrange(256)}
    return {"op": "empty", "pack": p, "entry": e}


def png_chunk(entry, name):
    pos = 8
    while pos + 8 <= len(entry):
        length = struct.unpack(">I", entry[pos:pos + 4])[0]
        if entry[pos + 4:pos + 8] == name:
            return pos + 8, length
        pos += 12 + length
    return None, 0


def apply_mutation(packs, m):
    pack = packs[m["pack"]]
    if m["entry"] >= len(pack["entries"]):
        return
    entry = pack["entries"][m["entry"]]
    op = m["op"]
    if op == "flip" and entry:
        for bit in m["bits"]:
            bit %= len(entry) * 8
            entry[bit // 8] ^= 1 << (bit % 8)
    elif op == "byte" and entry:
        start = m["at"] % len(entry)
        for k in range(start, min(len(entry), start + m["count"])):
            entry[k] = m["value"]
    elif op == "u16" and len(entry) >= 2:
        at = m["at"] % (len(entry) - 1)
        entry[at:at + 2] = struct.pack(">H", m["value"])
    elif op == "truncate":
        del entry[m["keep"] % (len(entry) + 1):]
    elif op == "extend":
        entry += bytes([m["value"]]) * m["count"]
    elif op == "empty":
        del entry[:]
    elif op == "swap":
        other = packs[m["pack2"]]
        if m["entry2"] < len(other["entries"]):
            pack["entries"][m["entry"]], other["entries"][m["entry2"]] = other["entries"][m["entry2"]], entry
    elif op == "png":
        ihdr, _ = png_chunk(entry, b"IHDR")
        if m["field"] in ("width", "height") and ihdr is not None:
            at = ihdr + (0 if m["field"] == "width" else 4)
            entry[at:at + 4] = struct.pack(">I", m["value"])
        elif m["field"] == "depth" and ihdr is not None:
            entry[ihdr + 8] = m["value"] & 0xFF
        else:
            idat, length = png_chunk(entry, b"IDAT")
            if idat is not None and length:
                entry[idat + m["at"] % length] ^= 0xA5
    elif op == "wav" and len(entry) >= 12:
        if m["field"] == "riff":
            entry[4:8] = struct.pack("<I", m["value"])
            return
        pos = 12
        while pos + 8 <= len(entry):
            name = bytes(entry[pos:pos + 4])
            size = struct.unpack("<I", entry[pos + 4:pos + 8])[0]
            if m["field"] == "data" and name == b"data":
                entry[pos + 4:pos + 8] = struct.pack("<I", m["value"])
                return
            if m["field"] == "rate" and name == b"fmt " and pos + 16 <= len(entry):
                entry[pos + 16:pos + 20] = struct.pack("<I", m["value"])
                return
            if m["field"] == "chunk":
                entry[pos + 4:pos + 8] = struct.pack("<I", m["value"])
                return
            pos += 8 + size + (size & 1)


def make_recipe(seed, index, packs):
    rng = random.Random(f"hostile:{seed}:{index}")
    count = rng.choices([1, 2, 3], weights=[6, 3, 1])[0]
    mutations = [plan_mutation(rng, packs) for _ in range(count)]
    return {
        "seed": seed,
        "index": index,
        "level": rng.choice(list(range(1, 15)) + [16]),
        "fuzz": rng.randrange(1, 1 << 32),
        "mutations": mutations,
    }


def build_data_set(source_packs, mutations, folder):
    packs = [{"types": list(p["types"]), "entries": [bytearray(e) for e in p["entries"]]} for p in source_packs]
    for m in mutations:
        apply_mutation(packs, m)
    save_data_set(packs, folder)
    for m in mutations:
        if m["op"] == "cut":
            path = os.path.join(folder, PACKS[m["pack"]])
            os.truncate(path, max(0, os.path.getsize(path) - m["bytes"]))


# ---- Runs --------------------------------------------------------------------

def mode_options(mode, recipe, frames):
    fuzz = str(recipe["fuzz"])
    if mode == "level":
        return ["--level", f"{recipe['level']}:0", "--fuzz", fuzz, "--frames", str(frames), "--clock", "1000"]
    # Load game from the title, slot 1, then select on the star chart; the
    # random keys after frame 500 pick other destinations and play them.
    return ["--press", "down@200:2", "--press", "fire@205:2", "--press", "fire@210:2", "--press", "fire@260:1",
            "--fuzz", fuzz, "--frames", str(frames), "--clock", "1000"]


class _RusagePopen(subprocess.Popen):
    """Popen that keeps the child's own peak RSS from wait4."""

    def _try_wait(self, wait_flags):
        try:
            pid, status, usage = os.wait4(self.pid, wait_flags)
        except ChildProcessError:
            pid, status = self.pid, 0
            usage = None
        if pid == self.pid and usage is not None:
            self._tn_maxrss = usage.ru_maxrss
        return (pid, status)



SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "terminate called",
                   "AddressSanitizer:DEADLYSIGNAL", "UndefinedBehaviorSanitizer")


def run_once(exe, data, saves_seed, mode, recipe, frames, timeout, memory_mb, workdir):
    os.makedirs(workdir, exist_ok=True)
    saves = os.path.join(workdir, "saves")
    os.makedirs(saves, exist_ok=True)
    if mode == "chart" and saves_seed:
        for name in os.listdir(saves_seed):
            shutil.copy(os.path.join(saves_seed, name), saves)
    cmd = [exe, "--data", data, "--saves", saves, "--dump", os.path.join(workdir, "frame.bmp")]
    cmd += mode_options(mode, recipe, frames)
    env = dict(os.environ)
    env["ASAN_OPTIONS"] = "detect_leaks=1:abort_on_error=0:halt_on_error=1:exitcode=99"
    env["UBSAN_OPTIONS"] = "halt_on_error=1:print_stacktrace=1:exitcode=99"
    env["LOCALAPPDATA"] = workdir
    started = time.monotonic()
    proc = _RusagePopen(cmd, cwd=workdir, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                            start_new_session=True)
    hung = False
    try:
        _, stderr = proc.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        hung = True
        os.killpg(proc.pid, signal.SIGKILL)
        _, stderr = proc.communicate()
    # The child's peak memory: wait4's rusage of this one process.
    peak_kb = getattr(proc, "_tn_maxrss", 0)
    elapsed = time.monotonic() - started
    text = stderr.decode("utf-8", "replace")
    exceptions = os.path.join(workdir, "exceptions.log")
    logged = os.path.exists(exceptions) and os.path.getsize(exceptions) > 0
    rc = proc.returncode
    if hung:
        cls = "hang"
    elif rc < 0 or rc == 99 or any(m in text for m in SANITIZER_MARKS) or os.path.exists(
            os.path.join(workdir, "crash.txt")):
        cls = "native"
    elif peak_kb > memory_mb * 1024:
        cls = "memory"
    elif rc == 1 and not os.path.exists(os.path.join(workdir, "frame.bmp")) and not logged:
        cls = "message"
    elif logged:
        cls = "exception"
    elif rc in (0, 42):
        cls = "clean"
    else:
        cls = "native"
    detail = ""
    if cls == "native":
        lines = [l for l in text.splitlines() if any(m in l for m in SANITIZER_MARKS) or "#" in l[:6]]
        detail = "\n".join(lines[:12]) or f"exit code {rc}"
    elif cls == "exception":
        with open(exceptions, errors="replace") as f:
            detail = " | ".join(l.strip() for l in f if not l.startswith(" "))[:300]
    return {"class": cls, "rc": rc, "seconds": round(elapsed, 2), "peak_kb": peak_kb, "detail": detail,
            "command": cmd}


def play_set(args, source_packs, recipe, mutations, workroot, tag):
    folder = os.path.join(workroot, tag)
    data = os.path.join(folder, "data")
    build_data_set(source_packs, mutations, data)
    results = {}
    for mode in args.modes:
        results[mode] = run_once(args.exe, data, args.chart_saves, mode, recipe, args.frames, args.timeout,
                                 args.memory_mb, os.path.join(folder, mode))
    shutil.rmtree(folder, ignore_errors=True)
    return results


def worst(results):
    order = ("native", "hang", "memory", "message", "exception", "clean")
    return min((r["class"] for r in results.values()), key=order.index)


def minimise(args, source_packs, recipe, cls, workroot):
    """The fewest mutations (one alone first, then all but one) that still give cls."""
    muts = recipe["mutations"]
    if len(muts) == 1:
        return muts
    for m in muts:
        res = play_set(args, source_packs, recipe, [m], workroot, f"min-{recipe['index']}")
        if cls in (r["class"] for r in res.values()):
            return [m]
    for skip in range(len(muts)):
        rest = muts[:skip] + muts[skip + 1:]
        res = play_set(args, source_packs, recipe, rest, workroot, f"min-{recipe['index']}")
        if cls in (r["class"] for r in res.values()):
            return rest
    return muts


def campaign(args):
    source_packs = load_data_set(args.data)
    recipes = [make_recipe(args.seed, i, source_packs) for i in range(args.first, args.first + args.sets)]
    workroot = tempfile.mkdtemp(prefix="tn-hostile-")
    os.makedirs(args.out, exist_ok=True)
    counts = {c: 0 for c in ("clean", "exception", "message", "native", "hang", "memory")}
    by_mode = {m: dict(counts) for m in args.modes}
    bad = []
    peak = 0
    started = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = {pool.submit(play_set, args, source_packs, r, r["mutations"], workroot, f"set-{r['index']}"): r
                   for r in recipes}
        for fut in concurrent.futures.as_completed(futures):
            recipe = futures[fut]
            results = fut.result()
            for mode, res in results.items():
                by_mode[mode][res["class"]] += 1
                peak = max(peak, res["peak_kb"])
            cls = worst(results)
            counts[cls] += 1
            if cls in BAD_CLASSES:
                bad.append((recipe, cls, results))
    for recipe, cls, results in sorted(bad, key=lambda b: b[0]["index"]):
        kept = dict(recipe)
        kept["mutations"] = minimise(args, source_packs, recipe, cls, workroot)
        kept["class"] = cls
        kept["runs"] = {m: {k: r[k] for k in ("class", "rc", "detail")} for m, r in results.items()}
        path = os.path.join(args.out, f"{cls}-{args.seed}-{recipe['index']}.json")
        with open(path, "w") as f:
            json.dump(kept, f, indent=1)
        first = next((r["detail"] for r in results.values() if r["class"] == cls), "")
        print(f"hostile: set {recipe['index']}: {cls}: {json.dumps(kept['mutations'])}\n  {first[:600]}")
    shutil.rmtree(workroot, ignore_errors=True)
    seconds = time.monotonic() - started
    print(f"hostile: seed {args.seed}, {args.sets} data sets x {len(args.modes)} modes "
          f"({', '.join(args.modes)}), {args.frames} frames a run, {seconds:.0f} s")
    for mode in args.modes:
        print(f"hostile:   {mode:5}: " + ", ".join(f"{k} {v}" for k, v in by_mode[mode].items()))
    print(f"hostile: worst per data set: " + ", ".join(f"{k} {v}" for k, v in counts.items()) +
          f"; peak memory {peak // 1024} MB")
    if bad:
        print(f"hostile: recipes of the {len(bad)} bad data sets in {args.out}")
    return 1 if bad else 0


def replay_recipe(args):
    with open(args.recipe) as f:
        recipe = json.load(f)
    source_packs = load_data_set(args.data)
    folder = os.path.abspath(args.out)
    build_data_set(source_packs, recipe["mutations"], os.path.join(folder, "data"))
    for mode in args.modes:
        res = run_once(args.exe, os.path.join(folder, "data"), args.chart_saves, mode, recipe, args.frames,
                       args.timeout, args.memory_mb, os.path.join(folder, mode))
        print(f"{mode}: {res['class']} (exit {res['rc']})\n  {' '.join(res['command'])}")
        if res["detail"]:
            print("  " + res["detail"].replace("\n", "\n  "))
    return 0


def self_check(args):
    """The same seed gives the same data sets; a pack written back reads the same."""
    source = load_data_set(args.data)
    with tempfile.TemporaryDirectory() as tmp:
        save_data_set(source, os.path.join(tmp, "copy"))
        for name in PACKS:
            with open(os.path.join(args.data, name), "rb") as a, open(os.path.join(tmp, "copy", name), "rb") as b:
                if a.read() != b.read():
                    print(f"hostile: {name} does not write back byte for byte")
                    return 1
        a = [make_recipe(7, i, source) for i in range(20)]
        b = [make_recipe(7, i, source) for i in range(20)]
        if a != b:
            print("hostile: recipes differ for the same seed")
            return 1
        for tag, recipe in (("x", a[3]), ("y", b[3])):
            build_data_set(source, recipe["mutations"], os.path.join(tmp, tag))
        for name in PACKS:
            with open(os.path.join(tmp, "x", name), "rb") as fa, open(os.path.join(tmp, "y", name), "rb") as fb:
                if fa.read() != fb.read():
                    print("hostile: data sets differ for the same recipe")
                    return 1
    print("hostile: self-check passed")
    return 0


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--exe", required=True, help="the native dump-run program (sanitizer build)")
    ap.add_argument("--data", required=True, help="folder of the data set to mutate (RP1..RP3)")
    ap.add_argument("--chart-saves", help="saves folder to start the chart mode from (slot 1 used)")
    ap.add_argument("--sets", type=int, default=300)
    ap.add_argument("--first", type=int, default=0, help="index of the first data set")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--frames", type=int, default=2000)
    ap.add_argument("--modes", default="level,chart")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--timeout", type=float, default=120.0)
    ap.add_argument("--memory-mb", type=int, default=500)
    ap.add_argument("--out", default="hostile-out")
    ap.add_argument("--recipe", help="write out this recipe's data set into --out and run it")
    ap.add_argument("--self-check", action="store_true")
    args = ap.parse_args()
    args.modes = [m for m in args.modes.split(",") if m]
    args.exe = os.path.abspath(args.exe)
    if args.chart_saves:
        args.chart_saves = os.path.abspath(args.chart_saves)
    if args.self_check:
        return self_check(args)
    if args.recipe:
        return replay_recipe(args)
    return campaign(args)


if __name__ == "__main__":
    sys.exit(main())
