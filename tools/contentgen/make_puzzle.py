#!/usr/bin/env python3
"""Draws the puzzle popup's board, content/UI/puzzle_board.png: a round pixel-art tray with a gold rim
and a track of jigsaw sockets where the granted pieces land.

    python3 tools/contentgen/make_puzzle.py [content-dir]

The popup shows it at 600 x 600 units with the pieces 220 units from the centre, so the sockets sit on
a circle of 35 of the board's 96 pixels.
"""

import math
import os
import sys

from pixelart import WHITE, Canvas, hexc, mix

SIZE = 96
C = (SIZE - 1) / 2.0
TRACK = 35.2


def jigsaw(canvas, cx, cy, half, colour):
    """A jigsaw piece: a square with a knob on the top and the right, a socket on the left."""
    knob = max(2, half // 2)
    for y in range(-half, half + 1):
        for x in range(-half, half + 1):
            canvas.set(cx + x, cy + y, colour)
    for dy in range(-knob, knob + 1):
        for dx in range(-knob, knob + 1):
            if dx * dx + dy * dy <= knob * knob:
                canvas.set(cx + dx, cy - half - knob + 1 + dy, colour)
                canvas.set(cx + half + knob - 1 + dx, cy + dy, colour)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content")
    c = Canvas(SIZE, SIZE)
    centre, edge = hexc("#3A1E78"), hexc("#160A34")
    gold, gold_dark, gold_light = hexc("#FFC93C"), hexc("#B9801C"), hexc("#FFF0B0")
    for y in range(SIZE):
        for x in range(SIZE):
            d = math.hypot(x - C, y - C)
            if d <= 43.5:
                c.set(x, y, mix(centre, edge, min(1.0, d / 43.5)))
            elif d <= 47.5:
                # The rim is lit from the top left and falls into shade at the bottom right.
                light = ((C - x) + (C - y)) / (2 * C)
                c.set(x, y, mix(gold_dark, gold, 0.5 + 0.5 * light))
                if 44.5 < d <= 45.5 and light > 0.35:
                    c.set(x, y, gold_light)
    # The track the pieces travel on, a lighter band with a dotted edge.
    for y in range(SIZE):
        for x in range(SIZE):
            d = math.hypot(x - C, y - C)
            if abs(d - TRACK) <= 7:
                c.tint(x, y, hexc("#9B7CFF"), 0.14)
            angle = math.atan2(y - C, x - C)
            if abs(d - (TRACK + 8)) < 0.6 and int(math.degrees(angle) + 360) % 10 < 4:
                c.set(x, y, hexc("#C9B6FF", 150))
    # Eight faint sockets round the track and one glowing piece in the middle.
    for i in range(8):
        a = i * math.pi / 4 - math.pi / 2
        jigsaw(c, round(C + TRACK * math.cos(a)), round(C + TRACK * math.sin(a)), 4, hexc("#5B3FA8", 120))
    jigsaw(c, round(C), round(C), 6, hexc("#FF9A3C", 200))
    jigsaw(c, round(C) - 1, round(C) - 1, 2, hexc("#FFD7A0", 200))
    for x, y in ((18, 14), (80, 20), (12, 70), (84, 76), (48, 2)):
        c.set(x, y, WHITE)
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            c.set(x + dx, y + dy, hexc("#FFF0B0", 160))
    path = os.path.join(content, "UI", "puzzle_board.png")
    with open(path, "wb") as out:
        out.write(c.png_bytes())
    print(path)


if __name__ == "__main__":
    main()
