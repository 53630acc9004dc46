"""The full-screen backgrounds (720 x 1280, the reference resolution), computed pixel by pixel."""
import math
import random

from raster import clamp01, hex_color, mix

W, H = 720, 1280


def _stars(seed, count, max_y):
    rnd = random.Random(seed)
    glow = {}
    for _ in range(count):
        sx, sy = rnd.uniform(0, W), rnd.uniform(0, max_y)
        size = rnd.choice([0.8, 1.0, 1.2, 1.6, 2.2])
        fade = 1 - sy / max_y  # fewer and fainter towards the keys
        strength = rnd.uniform(0.25, 0.8) * (0.35 + 0.65 * fade)
        reach = int(size * 4) + 1
        for y in range(int(sy) - reach, int(sy) + reach + 1):
            for x in range(int(sx) - reach, int(sx) + reach + 1):
                if 0 <= x < W and 0 <= y < H:
                    d = math.hypot(x + 0.5 - sx, y + 0.5 - sy)
                    v = strength * math.exp(-(d / size) ** 2)
                    if v > 0.004:
                        glow[(x, y)] = glow.get((x, y), 0) + v
    return glow


def _keyboard(x, y, top, height):
    """White-key and black-key shading for the keyboard strip along the bottom (0 outside it)."""
    if y < top:
        return 0.0, 0.0
    t = (y - top) / height  # 0 at the top of the keys, 1 at the bottom edge
    key_w = W / 14.0
    k = x / key_w
    i = int(k)
    f = k - i
    edge = min(f, 1 - f) * key_w  # pixels to the nearest white-key gap
    white = clamp01(edge / 1.5) * (0.55 + 0.45 * t)
    # Black keys sit over the gaps after keys 0, 1, 3, 4, 5 of each octave (7 keys).
    black = 0.0
    if t < 0.62:
        for gap in (1, 2, 4, 5, 6):
            for octave in (0, 7):
                cx = (gap + octave) * key_w
                d = abs(x - cx) - key_w * 0.3
                if d < 1.5:
                    black = max(black, clamp01(1.5 - d) * clamp01((0.62 - t) * 60))
    return white, black


def _lanes(x, y, y_end):
    """Faint lane lines and translucent falling-tile ghosts above the keys."""
    lane = W / 4.0
    v = 0.0
    for i in (1, 2, 3):
        d = abs(x - i * lane)
        if d < 1.2:
            v = max(v, 0.05 * (1 - d / 1.2) * clamp01(y / y_end))
    return v


def _ghost_tiles(x, y, tiles):
    v = 0.0
    for lane, ty, h in tiles:
        x0, x1 = lane * W / 4.0 + 10, (lane + 1) * W / 4.0 - 10
        if x0 <= x <= x1 and ty <= y <= ty + h:
            edge = min(x - x0, x1 - x, y - ty, ty + h - y)
            trail = (y - ty) / h  # brighter at the bottom edge, like a tile falling
            v = max(v, clamp01(edge / 3.0) * (0.015 + 0.07 * trail ** 2))
    return v


def render(kind):
    """kind: 'lobby' or 'title'. Returns rows of RGBA bytes."""
    if kind == "lobby":
        stops = [(0.0, hex_color("#3a2c7c")), (0.45, hex_color("#241d5c")), (1.0, hex_color("#120f30"))]
        glow_at, glow_r, glow_col, glow_k = (W * 0.5, H * 0.18), 520.0, hex_color("#ff7fb6"), 0.10
        keys_top, keys_h = H - 210, 210
        tiles = [(0, 330, 240), (2, 90, 240), (3, 560, 240), (1, 760, 220)]
        stars = _stars(7, 140, H * 0.75)
        key_light = 0.07
    else:
        stops = [(0.0, hex_color("#17123d")), (0.5, hex_color("#2b1f66")), (1.0, hex_color("#0d0b24"))]
        glow_at, glow_r, glow_col, glow_k = (W * 0.5, H * 0.33), 560.0, hex_color("#8f6bff"), 0.22
        keys_top, keys_h = H - 250, 250
        tiles = [(1, 170, 240), (3, 470, 240), (0, 700, 240), (2, 880, 150)]
        stars = _stars(11, 220, H * 0.8)
        key_light = 0.08

    def gradient(y):
        t = y / (H - 1)
        for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
            if t <= t1:
                return mix(c0, c1, (t - t0) / (t1 - t0))
        return stops[-1][1]

    rows = []
    white = (1.0, 1.0, 1.0)
    for y in range(H):
        base = gradient(y + 0.5)
        row = bytearray()
        for x in range(W):
            r, g, b = base[0], base[1], base[2]
            d = math.hypot(x - glow_at[0], (y - glow_at[1]) * 0.8)
            gk = glow_k * math.exp(-(d / glow_r) ** 2)
            r, g, b = r + (glow_col[0] - r) * gk, g + (glow_col[1] - g) * gk, b + (glow_col[2] - b) * gk
            a = _lanes(x, y, keys_top) + _ghost_tiles(x, y, tiles)
            wk, bk = _keyboard(x + 0.5, y + 0.5, keys_top, keys_h)
            a += wk * key_light
            a += stars.get((x, y), 0.0)
            r, g, b = r + (white[0] - r) * clamp01(a), g + (white[1] - g) * clamp01(a), b + (white[2] - b) * clamp01(a)
            if bk > 0:
                dark = bk * 0.55
                r, g, b = r * (1 - dark), g * (1 - dark), b * (1 - dark)
            row += bytes((int(clamp01(r) * 255 + 0.5), int(clamp01(g) * 255 + 0.5), int(clamp01(b) * 255 + 0.5), 255))
        rows.append(bytes(row))
    return rows
