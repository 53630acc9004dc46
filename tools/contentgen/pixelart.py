"""A tiny RGBA canvas with the few drawing operations the tile art needs, and a PNG writer.

Only the standard library is used; PNG files are written by tools/common (rows unfiltered, which suits
flat pixel art). Coordinates put (0, 0) at the top-left pixel.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))  # tools/, for common
from common.colour import hex_rgb  # noqa: E402
from common.png import encode_png  # noqa: E402


def hexc(text, alpha=255):
    return hex_rgb(text) + (alpha,)


def mix(a, b, t):
    """Colour a moved towards b by t (0..1), alpha included."""
    t = max(0.0, min(1.0, t))
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(4))


WHITE = (255, 255, 255, 255)
BLACK = (0, 0, 0, 255)


class Canvas:
    def __init__(self, width, height, fill=(0, 0, 0, 0)):
        self.width = width
        self.height = height
        self.pixels = [list(fill) for _ in range(width * height)]

    def inside(self, x, y):
        return 0 <= x < self.width and 0 <= y < self.height

    def get(self, x, y):
        return tuple(self.pixels[y * self.width + x])

    def set(self, x, y, colour):
        """Paints one pixel, blending by the colour's alpha over what is there."""
        x, y = int(x), int(y)
        if not self.inside(x, y):
            return
        alpha = colour[3] / 255.0
        if alpha >= 1.0:
            self.pixels[y * self.width + x] = list(colour)
            return
        under = self.get(x, y)
        out_alpha = alpha + under[3] / 255.0 * (1.0 - alpha)
        if out_alpha <= 0.0:
            return
        rgb = [(colour[i] * alpha + under[i] * under[3] / 255.0 * (1.0 - alpha)) / out_alpha for i in range(3)]
        self.pixels[y * self.width + x] = [int(round(c)) for c in rgb] + [int(round(out_alpha * 255))]

    def tint(self, x, y, colour, amount):
        """Moves an existing pixel towards a colour, keeping its alpha."""
        if not self.inside(x, y):
            return
        under = self.get(x, y)
        moved = mix(under, colour[:3] + (under[3],), amount)
        self.pixels[y * self.width + x] = list(moved)

    def vertical_gradient(self, top, bottom):
        for y in range(self.height):
            colour = mix(top, bottom, y / (self.height - 1))
            for x in range(self.width):
                self.set(x, y, colour)

    def stamp(self, rows, x0, y0, palette):
        """Draws a picture given as strings, one character per pixel; '.' and ' ' are left alone."""
        for dy, row in enumerate(rows):
            for dx, key in enumerate(row):
                if key in ". ":
                    continue
                self.set(x0 + dx, y0 + dy, palette[key])

    def bevel(self):
        """The tile rim: light along the top and left edge, dark along the bottom and right edge."""
        w, h = self.width, self.height
        for x in range(w):
            self.tint(x, 0, WHITE, 0.22)
            self.tint(x, h - 1, BLACK, 0.55)
        for y in range(1, h - 1):
            self.tint(0, y, WHITE, 0.08)
            self.tint(w - 1, y, BLACK, 0.35)

    def png_bytes(self):
        rows = []
        for y in range(self.height):
            row = bytearray()
            for x in range(self.width):
                row.extend(self.pixels[y * self.width + x])
            rows.append(bytes(row))
        return encode_png(self.width, self.height, rows)

    def scaled(self, factor):
        out = Canvas(self.width * factor, self.height * factor)
        for y in range(out.height):
            for x in range(out.width):
                out.pixels[y * out.width + x] = list(self.get(x // factor, y // factor))
        return out

    def paste(self, other, x0, y0):
        for y in range(other.height):
            for x in range(other.width):
                self.set(x0 + x, y0 + y, other.get(x, y))

