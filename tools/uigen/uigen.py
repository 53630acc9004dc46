#!/usr/bin/env python3
"""Generates the interface sprites under content/UI/ (run from anywhere; writes next to the repo root).

    python3 tools/uigen/uigen.py            # everything
    python3 tools/uigen/uigen.py icon_star  # just the named sprites
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))  # tools/, for common

import backgrounds  # noqa: E402
from common.png import write_png  # noqa: E402
from sprites import SLICE_BORDERS, all_sprites  # noqa: E402


def main(names):
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    out = os.path.join(root, "content", "UI")
    os.makedirs(out, exist_ok=True)
    for kind in ("lobby", "title"):
        name = kind + "_bg"
        if names and name not in names:
            continue
        write_png(os.path.join(out, name + ".png"), backgrounds.W, backgrounds.H, backgrounds.render(kind), adaptive=True)
        print("wrote", name)
    for name, canvas in all_sprites().items():
        if names and name not in names:
            continue
        write_png(os.path.join(out, name + ".png"), canvas.w, canvas.h, canvas.rows(), adaptive=True)
        if name in SLICE_BORDERS:
            # The nine-slice borders in pixels: left, bottom, right, top.
            with open(os.path.join(out, name + ".sprite.json"), "w") as f:
                json.dump({"border": SLICE_BORDERS[name]}, f)
                f.write("\n")
        print("wrote", name)


if __name__ == "__main__":
    main(set(sys.argv[1:]))
