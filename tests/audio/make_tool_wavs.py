#!/usr/bin/env python3
"""Makes WAV files with the tools users have: Python's wave module always,
sox where it is installed, each also as written to a pipe (the sizes left
as the tool could not fix them) and cut short.

OUT/index.txt: one line per file, its name, a tab, and the playing time in
milliseconds the duration rule gives for the sound bytes present: samples
present x 1000 / sample rate, rounded down (for a file cut inside a
frame, bytes present x 1000 / bytes per second)."""
import math
import os
import shutil
import struct
import subprocess
import sys
import wave

OUT = sys.argv[1]
index = []


def data_offset(path):
    """Where the data chunk's bytes start, found by the tool's own layout."""
    with open(path, "rb") as f:
        b = f.read()
    at = 12
    while b[at:at + 4] != b"data":
        size = struct.unpack("<I", b[at + 4:at + 8])[0]
        at += 8 + size + (size & 1)
    return at + 8


def variants(name, frames, rate, block, pipe_sizes):
    """The file as made, then as a pipe would have left it, then cut short."""
    path = os.path.join(OUT, name)
    index.append((name, frames * 1000 // rate))
    start = data_offset(path)
    with open(path, "rb") as f:
        whole = f.read()
    for size in pipe_sizes:
        piped = bytearray(whole)
        piped[4:8] = struct.pack("<I", size)
        piped[start - 4:start] = struct.pack("<I", size)
        piped_name = name[:-4] + "_pipe%08x.wav" % size
        with open(os.path.join(OUT, piped_name), "wb") as f:
            f.write(piped)
        index.append((piped_name, frames * 1000 // rate))
    # Cut inside a frame: the rule counts bytes at the average byte rate.
    present = frames // 3 * block + 1
    cut_name = name[:-4] + "_cut.wav"
    with open(os.path.join(OUT, cut_name), "wb") as f:
        f.write(whole[:start + present])
    index.append((cut_name, min(present, frames * block) * 1000 // (rate * block)))


def python_wav(name, channels, width, rate, frames):
    path = os.path.join(OUT, name)
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(width)
        w.setframerate(rate)
        w.writeframes(bytes((i * 37) % 256 for i in range(frames * channels * width)))
    variants(name, frames, rate, channels * width, [0xFFFFFFFF, 0x7FFFF000])


def sox_wav(name, seconds, *args):
    path = os.path.join(OUT, name)
    subprocess.run(["sox", "-n", *args, path, "synth", str(seconds), "sine", "440"], check=True)
    frames = int(subprocess.run(["soxi", "-s", path], check=True, capture_output=True, text=True).stdout)
    rate = int(subprocess.run(["soxi", "-r", path], check=True, capture_output=True, text=True).stdout)
    channels = int(subprocess.run(["soxi", "-c", path], check=True, capture_output=True, text=True).stdout)
    bits = int(subprocess.run(["soxi", "-b", path], check=True, capture_output=True, text=True).stdout)
    variants(name, frames, rate, channels * math.ceil(bits / 8), [])
    # What sox itself leaves when its output is a pipe.
    piped = subprocess.run(["sox", "-n", *args, "-t", "wav", "-", "synth", str(seconds), "sine", "440"],
                           check=True, capture_output=True).stdout
    at = piped.index(b"data")
    assert struct.unpack("<I", piped[at + 4:at + 8])[0] > len(piped), "sox wrote the real size to a pipe"
    piped_name = name[:-4] + "_sox_pipe.wav"
    with open(os.path.join(OUT, piped_name), "wb") as f:
        f.write(piped)
    index.append((piped_name, frames * 1000 // rate))


def main():
    shutil.rmtree(OUT, ignore_errors=True)
    os.makedirs(OUT)
    python_wav("py_u8_mono.wav", 1, 1, 8000, 12345)
    python_wav("py_s16_stereo.wav", 2, 2, 44100, 44101)
    python_wav("py_s24_mono_odd.wav", 1, 3, 22050, 3001)  # odd data size: a pad byte follows
    python_wav("py_s16_empty.wav", 1, 2, 11025, 0)
    if shutil.which("sox") and shutil.which("soxi"):
        sox_wav("sox_ulaw.wav", 1.234, "-r", "8000", "-e", "u-law", "-c", "1")
        sox_wav("sox_alaw_stereo.wav", 0.777, "-r", "11025", "-e", "a-law", "-c", "2")
        sox_wav("sox_float.wav", 0.5, "-r", "48000", "-e", "floating-point", "-b", "32", "-c", "1")
        sox_wav("sox_s24_extensible.wav", 0.3, "-r", "44100", "-b", "24", "-c", "1")
        sox_wav("sox_s16_quad.wav", 0.25, "-r", "16000", "-b", "16", "-c", "4")
        sox_wav("sox_u8.wav", 2.5, "-r", "8000", "-b", "8", "-e", "unsigned-integer", "-c", "1")
    with open(os.path.join(OUT, "index.txt"), "w") as f:
        for name, millis in index:
            f.write("%s\t%d\n" % (name, millis))


main()
