"""The daily prize wheel: the disc with its lit rim, the slot plates and their highlight, the pointer
and the hub. The disc has no segments of its own, so any number of slots sits on it evenly."""
import math

from raster import Canvas, circle, hex_color, mix, offset, polygon, star_points, subtract, vgradient

WHITE = (1.0, 1.0, 1.0, 1.0)


def radial(inner_hex, outer_hex, cx, cy, r):
    a, b = hex_color(inner_hex), hex_color(outer_hex)
    return lambda x, y: mix(a, b, min(1.0, math.hypot(x - cx, y - cy) / r))


def spin_wheel():
    """600 x 600: a gold rim studded with bulbs around a deep violet disc with a faint track."""
    size, c0 = 600, 300
    c = Canvas(size, size)
    c.shape(circle(c0, c0 + 8, 292), (0, 0, 0, 0.35), soft=10)
    c.shape(circle(c0, c0, 294), hex_color("#8a4b00"))
    c.shape(circle(c0, c0, 289), vgradient(hex_color("#ffe9a0"), hex_color("#e39a1c"), 10, 590))
    c.shape(circle(c0, c0, 258), hex_color("#7a3f00"))
    c.shape(circle(c0, c0, 253), radial("#4a2fae", "#1a1046", c0, c0, 253))
    track = subtract(circle(c0, c0, 228), circle(c0, c0, 122))
    c.shape(track, (1, 1, 1, 0.06))
    c.shape(subtract(circle(c0, c0, 229), circle(c0, c0, 226)), (1, 1, 1, 0.18))
    c.shape(subtract(circle(c0, c0, 123), circle(c0, c0, 120)), (1, 1, 1, 0.18))
    # The bulbs are drawn switched off; the game lays a lit bulb (spin_bulb) over each one it lights.
    for i in range(24):
        a = math.radians(i * 15)
        x, y = c0 + 273 * math.sin(a), c0 - 273 * math.cos(a)
        bulb = hex_color("#9c6a2c") if i % 2 == 0 else hex_color("#9e3f60")
        c.shape(circle(x, y, 9), hex_color("#7a3f00"), bounds=(x - 12, y - 12, x + 12, y + 12))
        c.shape(circle(x, y, 7.5), bulb, bounds=(x - 10, y - 10, x + 10, y + 10))
        c.shape(circle(x - 2, y - 2.5, 2.5), (1, 1, 1, 0.35), bounds=(x - 6, y - 6, x + 2, y + 2))
    return c


def spin_bulb():
    """40 x 40 lit rim bulb with its glow, white so the game tints each bulb its own colour; laid over a
    switched-off bulb of the wheel's picture."""
    c = Canvas(40, 40)
    c.shape(circle(20, 20, 18), (1, 1, 1, 0.6), soft=9)
    c.shape(circle(20, 20, 8.5), WHITE, bounds=(10, 10, 30, 30))
    c.shape(circle(18, 17.5, 3), WHITE, bounds=(13, 13, 23, 23))
    return c


def spin_slot():
    """140 x 140 round plate for one slot, white so each position can carry its own tint."""
    c = Canvas(140, 140)
    c.shape(circle(70, 74, 64), (0, 0, 0, 0.35), soft=5)
    c.shape(circle(70, 70, 64), (0.82, 0.82, 0.9, 1))
    c.shape(circle(70, 70, 58), vgradient((1, 1, 1, 1), (0.86, 0.86, 0.94, 1), 12, 128))
    c.shape(subtract(circle(70, 70, 58), circle(70, 76, 56)), (1, 1, 1, 0.55))
    return c


def spin_slot_lit():
    """180 x 180 highlight of the lit slot: a bright gold ring in a warm glow."""
    c = Canvas(180, 180)
    for y in range(180):
        for x in range(180):
            d = math.hypot(x + 0.5 - 90, y + 0.5 - 90)
            if 60 < d < 90:
                c.blend(x, y, (1, 0.85, 0.35, 1), max(0.0, 1 - abs(d - 70) / 20) ** 2 * 0.9)
    c.shape(subtract(circle(90, 90, 72), circle(90, 90, 64)), vgradient(hex_color("#fff6c8"),
                                                                         hex_color("#ffb21c"), 18, 162))
    return c


def spin_pointer():
    """96 x 240 needle pointing up; its pivot is the centre of the round base, 48 px above the bottom."""
    c = Canvas(96, 240)
    blade = polygon([(48, 6), (72, 190), (48, 214), (24, 190)])
    c.shape(offset(blade, 4), hex_color("#7a1a45"))
    c.shape(blade, vgradient(hex_color("#ffb3d1"), hex_color("#f0508a"), 6, 214))
    c.shape(polygon([(48, 14), (50, 190), (48, 204), (44, 190)]), (1, 1, 1, 0.45))
    c.shape(circle(48, 192, 30), hex_color("#7a1a45"))
    c.shape(circle(48, 192, 26), vgradient(hex_color("#ff8cb8"), hex_color("#c72e6a"), 166, 218))
    return c


def spin_hub():
    """150 x 150 gold cap with a star, laid over the pointer's base."""
    c = Canvas(150, 150)
    c.shape(circle(75, 79, 66), (0, 0, 0, 0.35), soft=6)
    c.shape(circle(75, 75, 66), hex_color("#8a4b00"))
    c.shape(circle(75, 75, 61), vgradient(hex_color("#fff1b0"), hex_color("#eaa022"), 14, 136))
    c.shape(circle(75, 75, 47), vgradient(hex_color("#f3a62a"), hex_color("#ffe08a"), 28, 122))
    c.shape(offset(polygon(star_points(75, 78, 36, 15)), 2), hex_color("#a86a00"))
    c.shape(polygon(star_points(75, 78, 36, 15)), WHITE)
    c.shape(circle(58, 54, 9), (1, 1, 1, 0.5), soft=3)
    return c


def spin_sprites():
    return {
        "spin_wheel": spin_wheel(),
        "spin_bulb": spin_bulb(),
        "spin_slot": spin_slot(),
        "spin_slot_lit": spin_slot_lit(),
        "spin_pointer": spin_pointer(),
        "spin_hub": spin_hub(),
    }
