#!/usr/bin/env python3
"""Compares a client area read back from the screen (raw RGB bytes) with the
test picture scaled the way the presenters must: the layout of the display
rules (fit or integer, centred, black bars) and nearest-neighbour sampling of
the source pixel under each destination pixel's centre.

Usage: present_reference.py RAW W H FBW INTEGER [--outside X Y W H]
Prints the number of differing pixels (--outside: those outside that box
only, which the notice may cover) and exits 1 when there are any."""
import sys
from fractions import Fraction


def pattern(x, y):
    h = ((x * 73 + y * 151) * 2654435761) & 0xFFFFFFFF
    return (h >> 8) & 0xFFFFFF


def layout(w, h, fw, fh, integer):
    if w <= 0 or h <= 0:
        return 0, 0, w, h
    if integer and w >= fw and h >= fh:
        k = min(w // fw, h // fh)
        tw, th = fw * k, fh * k
    elif w * fh < h * fw:
        tw, th = w, w * fh // fw
    else:
        tw, th = h * fw // fh, h
    return (w - tw) // 2, (h - th) // 2, tw, th


def source(d, dst, src):
    # The source pixel under the centre of destination pixel d.
    return int((Fraction(d) + Fraction(1, 2)) * src / dst)


def main():
    raw, w, h, fw, integer = sys.argv[1], *map(int, sys.argv[2:6])
    box = None
    if len(sys.argv) > 6 and sys.argv[6] == "--outside":
        box = tuple(map(int, sys.argv[7:11]))
    data = open(raw, "rb").read()
    if len(data) != w * h * 3:
        print(f"expected {w * h * 3} bytes, got {len(data)}")
        return 1
    left, top, tw, th = layout(w, h, fw, 320, integer)
    cols = [source(x, tw, fw) for x in range(tw)]
    rows = [source(y, th, 320) for y in range(th)]
    bad = 0
    first = None
    for y in range(h):
        for x in range(w):
            if box and box[0] <= x < box[0] + box[2] and box[1] <= y < box[1] + box[3]:
                continue
            if left <= x < left + tw and top <= y < top + th:
                want = pattern(cols[x - left], rows[y - top])
            else:
                want = 0
            i = (y * w + x) * 3
            got = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2]
            if got != want:
                bad += 1
                if first is None:
                    first = (x, y, got, want)
    print(bad, "differing pixels" + (f", first at {first[0]},{first[1]}: {first[2]:06x} for {first[3]:06x}" if first else ""))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
