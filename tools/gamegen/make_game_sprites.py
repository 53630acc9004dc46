"""Makes the game scene's sprites in content/Game: the start tiles' backgrounds and mode icons.

Run from the repository root: python3 tools/gamegen/make_game_sprites.py
The pictures are small pixel art in the tiles' 16 x 24 grid (start tiles are two lanes wide).
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "contentgen"))
from pixelart import Canvas, WHITE, hexc  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "Game")

PLAY = [
    "X.........",
    "XXX.......",
    "XXXXX.....",
    "XXXXXXX...",
    "XXXXXXXXX.",
    "XXXXXXXXXX",
    "XXXXXXXXX.",
    "XXXXXXX...",
    "XXXXX.....",
    "XXX.......",
    "X.........",
]

DOUBLE = [
    "X.....X.....",
    "XX....XX....",
    "XXX...XXX...",
    "XXXX..XXXX..",
    "XXXXX.XXXXX.",
    "XXXXXXXXXXXX",
    "XXXXX.XXXXX.",
    "XXXX..XXXX..",
    "XXX...XXX...",
    "XX....XX....",
    "X.....X.....",
]


def background(top, bottom):
    c = Canvas(32, 24)
    c.vertical_gradient(hexc(top), hexc(bottom))
    c.bevel()
    return c


def icon(rows, scale):
    c = Canvas(len(rows[0]), len(rows))
    c.stamp(rows, 0, 0, {"X": WHITE})
    return c.scaled(scale)


def save(name, canvas):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(canvas.png_bytes())


def main():
    os.makedirs(OUT, exist_ok=True)
    save("StartSlow.png", background("#2BB5A3", "#14786B"))
    save("StartFast.png", background("#FF7A45", "#C2401F"))
    save("IconSlow.png", icon(PLAY, 5))
    save("IconFast.png", icon(DOUBLE, 5))


if __name__ == "__main__":
    main()
