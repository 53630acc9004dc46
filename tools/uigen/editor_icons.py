#!/usr/bin/env python3
"""Generates the tile editor's icons under content/UI/ (white on transparent, tinted in the game).

    python3 tools/uigen/editor_icons.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))  # tools/, for common

from common.png import write_png  # noqa: E402
from raster import Canvas, circle, polygon, rounded_box, segment, subtract, union  # noqa: E402

WHITE = (1.0, 1.0, 1.0, 1.0)


def icon(sdf):
    c = Canvas(128, 128)
    c.shape(sdf, WHITE)
    return c


def pen():
    body = segment(92, 24, 40, 84, 12)
    tip = polygon([(30, 80), (46, 96), (22, 108)])
    return union(body, tip)


def eraser():
    block = polygon([(22, 76), (70, 28), (106, 64), (58, 112)])
    band = polygon([(40, 94), (52, 82), (76, 106), (64, 118)])
    return subtract(union(block, rounded_box(64, 114, 44, 4, 3)), band)


def pipette():
    bulb = circle(90, 34, 18)
    neck = segment(80, 44, 70, 54, 10)
    tube = segment(70, 54, 30, 94, 7)
    return union(bulb, neck, tube, circle(26, 102, 6))


def arrow_arc(flip):
    """The upper half of a ring with an arrow head on its left end; mirrored for redo."""
    ring = lambda x, y: max(abs(math.hypot(x - 72, y - 76) - 34) - 8, y - 76)
    head = polygon([(14, 72), (62, 72), (38, 104)])
    shape = union(ring, head)
    return (lambda x, y: shape(128 - x, y)) if flip else shape


def camera():
    body = rounded_box(64, 72, 50, 36, 10)
    bump = rounded_box(64, 32, 18, 10, 4)
    lens = subtract(circle(64, 74, 24), circle(64, 74, 14))
    return subtract(union(body, bump), lens)


def gallery():
    frame = subtract(rounded_box(64, 64, 50, 42, 8), rounded_box(64, 64, 40, 32, 4))
    hills = polygon([(28, 92), (54, 60), (72, 80), (86, 66), (102, 92)])
    sun = circle(88, 44, 8)
    return union(frame, hills, sun)


def share():
    nodes = union(circle(36, 64, 14), circle(92, 32, 14), circle(92, 96, 14))
    links = union(segment(36, 64, 92, 32, 5), segment(36, 64, 92, 96, 5))
    return union(nodes, links)


def palette():
    blob = circle(64, 64, 52)
    holes = union(circle(40, 48, 9), circle(64, 34, 9), circle(88, 48, 9), circle(84, 86, 14))
    return subtract(blob, holes)


def close():
    return union(segment(32, 32, 96, 96, 9), segment(96, 32, 32, 96, 9))


def zoom(plus):
    lens = union(subtract(circle(54, 54, 38), circle(54, 54, 28)), segment(82, 82, 108, 108, 10))
    bar = rounded_box(54, 54, 17, 5, 2)
    return union(lens, bar, rounded_box(54, 54, 5, 17, 2)) if plus else union(lens, bar)


def folder():
    return union(rounded_box(64, 72, 52, 36, 8), rounded_box(40, 36, 24, 10, 5))


def checker():
    """32 x 32 light checker pattern, two 16-pixel squares a side (repeats)."""
    c = Canvas(32, 32)
    for y in range(32):
        for x in range(32):
            light = ((x // 16) + (y // 16)) % 2 == 0
            v = 0.93 if light else 0.80
            c.blend(x, y, (v, v, v + 0.02, 1.0))
    return c


def frame_outline():
    """96 x 96 white outline with dark edges for the crop frame (9-sliced, 12-pixel borders)."""
    c = Canvas(96, 96)
    c.shape(subtract(rounded_box(48, 48, 47, 47, 2), rounded_box(48, 48, 41, 41, 1)), (0, 0, 0, 0.55))
    c.shape(subtract(rounded_box(48, 48, 45, 45, 2), rounded_box(48, 48, 43, 43, 1)), WHITE)
    return c


def main():
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    out = os.path.join(root, "content", "UI")
    sprites = {
        "editor_pen": icon(pen()),
        "editor_eraser": icon(eraser()),
        "editor_pipette": icon(pipette()),
        "editor_undo": icon(arrow_arc(False)),
        "editor_redo": icon(arrow_arc(True)),
        "editor_camera": icon(camera()),
        "editor_gallery": icon(gallery()),
        "editor_share": icon(share()),
        "editor_palette": icon(palette()),
        "editor_close": icon(close()),
        "editor_folder": icon(folder()),
        "editor_zoom_in": icon(zoom(True)),
        "editor_zoom_out": icon(zoom(False)),
        "editor_checker": checker(),
        "editor_frame": frame_outline(),
    }
    for name, canvas in sprites.items():
        write_png(os.path.join(out, name + ".png"), canvas.w, canvas.h, canvas.rows(), adaptive=True)
        print("wrote", name)
    with open(os.path.join(out, "editor_frame.sprite.json"), "w") as f:
        f.write('{"border": [12, 12, 12, 12]}\n')


if __name__ == "__main__":
    main()
