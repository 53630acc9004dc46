#!/usr/bin/env python3
"""Generates the program's desktop icon from the title's emblem: PNGs at the icon theme's sizes and a
scalable SVG of the same drawing, under packaging/icons/hicolor/.

    python3 tools/uigen/appicon.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))  # tools/, for common

from common.png import write_png  # noqa: E402
from raster import Canvas  # noqa: E402
from sprites import logo_emblem  # noqa: E402

APP_ID = "org.keyfall.Keyfall"
SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
EMBLEM = 256


class ScaledCanvas(Canvas):
    """A canvas of `size` pixels that takes shapes drawn in the emblem's 256-pixel coordinates."""

    def __init__(self, size):
        super().__init__(size, size)
        self.k = EMBLEM / size

    def shape(self, sdf, color_at, bounds=None, soft=1.0):
        k = self.k
        x0, y0, x1, y1 = bounds or (0, 0, EMBLEM, EMBLEM)
        colour = (lambda x, y: color_at(x * k, y * k)) if callable(color_at) else color_at
        # Soft shadows keep their look at every size; hard edges stay one output pixel wide.
        super().shape(lambda x, y: sdf(x * k, y * k) / k, colour,
                      (x0 / k, y0 / k, x1 / k, y1 / k), soft / k if soft > 1 else soft)


SVG = """<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <defs>
    <linearGradient id="frame" x1="0" y1="10" x2="0" y2="242" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="#5b3fd1"/><stop offset="1" stop-color="#22185e"/>
    </linearGradient>
    <linearGradient id="inner" x1="0" y1="22" x2="0" y2="230" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="#2c2170"/><stop offset="1" stop-color="#140f3a"/>
    </linearGradient>
    <linearGradient id="tile" x1="0" y1="94" x2="0" y2="162" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="#2a2347"/><stop offset="1" stop-color="#07060f"/>
    </linearGradient>
    <filter id="shadow" x="-10%" y="-10%" width="120%" height="120%">
      <feGaussianBlur stdDeviation="4"/>
    </filter>
    <clipPath id="board"><rect x="24" y="22" width="208" height="208" rx="38"/></clipPath>
  </defs>
  <rect x="12" y="16" width="232" height="232" rx="48" fill="#000" fill-opacity="0.35" filter="url(#shadow)"/>
  <rect x="12" y="10" width="232" height="232" rx="48" fill="url(#frame)"/>
  <rect x="24" y="22" width="208" height="208" rx="38" fill="url(#inner)"/>
  <g clip-path="url(#board)">
    <g fill="#fff" fill-opacity="0.12">
      <rect x="75" y="20" width="2" height="180"/><rect x="127" y="20" width="2" height="180"/>
      <rect x="179" y="20" width="2" height="180"/>
    </g>
    <g fill="#f5f2ff">
      <rect x="26" y="182" width="48" height="48" rx="4"/><rect x="78" y="182" width="48" height="48" rx="4"/>
      <rect x="130" y="182" width="48" height="48" rx="4"/><rect x="182" y="182" width="48" height="48" rx="4"/>
    </g>
    <g fill="#140f3a">
      <rect x="66" y="182" width="20" height="28" rx="3"/><rect x="118" y="182" width="20" height="28" rx="3"/>
      <rect x="170" y="182" width="20" height="28" rx="3"/>
    </g>
  </g>
  <g fill="#ff8ccc">
    <rect x="134" y="26" width="40" height="52" rx="6" fill-opacity="0.10"/>
    <rect x="134" y="48" width="40" height="52" rx="6" fill-opacity="0.2"/>
    <rect x="134" y="70" width="40" height="52" rx="6" fill-opacity="0.35"/>
  </g>
  <rect x="129" y="90" width="50" height="76" rx="11" fill="#ff6fa5"/>
  <rect x="133" y="94" width="42" height="68" rx="7" fill="url(#tile)"/>
  <rect x="138" y="100" width="20" height="8" rx="3" fill="#fff" fill-opacity="0.35"/>
</svg>
"""


def main():
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    base = os.path.join(root, "packaging", "icons", "hicolor")
    for size in SIZES:
        folder = os.path.join(base, "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        canvas = logo_emblem(ScaledCanvas(size))
        write_png(os.path.join(folder, APP_ID + ".png"), size, size, canvas.rows(), adaptive=True)
        print("wrote", size)
    folder = os.path.join(base, "scalable", "apps")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, APP_ID + ".svg"), "w") as f:
        f.write(SVG)


if __name__ == "__main__":
    main()
