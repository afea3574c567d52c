# What the game's window shows, from a screenshot and the window's client
# rectangle: python3 game_screen.py SHOT.png X Y WIDTH HEIGHT prints it. The
# game scales its 240x320 canvas up by whole steps, so every canvas pixel
# reads back exactly: "menu:ROW" is a menu whose highlight bar starts at
# canvas row ROW, "level" the status bar over a playfield, "chart" the star
# chart, "other" anything else.
import subprocess, sys

BAR_EDGE, BAR_TOP = (236, 172, 60), (110, 47, 21)  # the highlight bar's rim and first row
HEALTH = (150, 255, 170)  # a lit segment of the status bar's health
CAPTION_FRAME = (204, 150, 64)  # the star chart's caption box: its frame,
CAPTION_TOP, CAPTION_BOTTOM = (38, 42, 67), (22, 24, 43)  # its fill's first and last rows


def canvas(png, x, y, w, h):
    rgb = subprocess.run(["/usr/bin/convert", png, "-crop", f"{w}x{h}+{x}+{y}", "+repage",
                          "-sample", "240x320!", "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    return lambda cx, cy: tuple(rgb[(cy * 240 + cx) * 3:(cy * 240 + cx) * 3 + 3])


def state(px):
    for y in range(1, 320):
        if px(60, y) == BAR_TOP and px(60, y - 1) == BAR_EDGE:
            return f"menu:{y}"
    below = [px(x, y) for y in range(40, 300, 4) for x in range(0, 240, 4)]
    lit = sum(c != (0, 0, 0) for c in below) / len(below)
    if any(px(x, 5) == HEALTH for x in range(83, 143)) and lit > 0.9:
        return "level"
    caption = [(CAPTION_FRAME, CAPTION_TOP, CAPTION_BOTTOM, CAPTION_FRAME)] * 2
    if [tuple(px(x, y) for y in (248, 249, 266, 267)) for x in (40, 200)] == caption:
        return "chart"
    return "other"


print(state(canvas(sys.argv[1], *sys.argv[2:6])))
