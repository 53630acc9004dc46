"""Buttons, panels, icons and badges. Tintable sprites are white; the rest carry their colours."""
import math

from raster import (Canvas, circle, hex_color, intersect, mix, offset, polygon, rounded_box, segment,
                    star_points, subtract, text_sdf, union, vgradient)

WHITE = (1.0, 1.0, 1.0, 1.0)

# Nine-slice borders (left, bottom, right, top) of the stretchable sprites, in pixels.
SLICE_BORDERS = {
    "button_pink": [56, 60, 56, 56],
    "button_cyan": [56, 60, 56, 56],
    "button_gold": [56, 60, 56, 56],
    "button_violet": [56, 60, 56, 56],
    "panel": [40, 40, 40, 40],
    "pill": [32, 31, 32, 31],
}


def solid(w, h):
    return Canvas(w, h, WHITE)


def button(top_hex, bottom_hex, edge_hex):
    """160 x 160 rounded button with a soft shadow, a light top band and a darker rim (9-sliced)."""
    c = Canvas(160, 160)
    c.shape(rounded_box(80, 84, 70, 68, 44), (0, 0, 0, 0.32), soft=7)
    body = rounded_box(80, 78, 72, 70, 46)
    c.shape(body, hex_color(edge_hex))
    inner = rounded_box(80, 76, 68, 65, 42)
    c.shape(inner, vgradient(hex_color(top_hex), hex_color(bottom_hex), 12, 142))
    band = intersect(inner, rounded_box(80, 40, 60, 26, 24))
    c.shape(band, (1, 1, 1, 0.22), soft=3)
    return c


def panel():
    """128 x 128 white rounded panel, tinted by the image colour (9-sliced)."""
    c = Canvas(128, 128)
    c.shape(rounded_box(64, 64, 63, 63, 36), vgradient((1, 1, 1, 1), (0.93, 0.93, 0.97, 1), 0, 128))
    return c


def pill():
    """128 x 64 capsule for counters (9-sliced)."""
    c = Canvas(128, 64)
    c.shape(rounded_box(64, 32, 63, 31, 31), WHITE)
    return c


def glow():
    c = Canvas(128, 128)
    for y in range(128):
        for x in range(128):
            d = math.hypot(x + 0.5 - 64, y + 0.5 - 64) / 64
            c.blend(x, y, WHITE, max(0.0, 1 - d) ** 2)
    return c


def tile_ghost():
    """64 x 96 tile silhouette, solid at the bottom and fading upwards like a trail."""
    c = Canvas(64, 96)
    c.shape(rounded_box(32, 48, 31, 47, 9), lambda x, y: (1, 1, 1, 0.15 + 0.85 * (y / 96) ** 1.6))
    return c


# Icons: 128 x 128 white on transparent.
def icon(sdf):
    c = Canvas(128, 128)
    c.shape(sdf, WHITE)
    return c


def play_sdf():
    return offset(polygon([(44, 30), (100, 64), (44, 98)]), 4)


def star_sdf(cx=64, cy=66, outer=56, inner=24):
    return offset(polygon(star_points(cx, cy, outer - 4, inner)), 4)


def heart_sdf():
    lobes = union(circle(44, 50, 26), circle(84, 50, 26))
    point = polygon([(20, 60), (108, 60), (64, 108)])
    return offset(union(lobes, point), 1)


def lock_sdf(cx=64, cy=64, s=1.0):
    shackle = subtract(rounded_box(cx, cy - 22 * s, 30 * s, 34 * s, 30 * s),
                       rounded_box(cx, cy - 22 * s, 18 * s, 24 * s, 18 * s))
    body = rounded_box(cx, cy + 18 * s, 42 * s, 32 * s, 10 * s)
    hole = union(circle(cx, cy + 12 * s, 8 * s), rounded_box(cx, cy + 24 * s, 4 * s, 12 * s, 3 * s))
    return subtract(union(intersect(shackle, lambda x, y: y - (cy + 10 * s)), body), hole)


def gear_sdf():
    teeth = []
    for i in range(8):
        a = i * math.pi / 4
        teeth.append(segment(64, 64, 64 + 50 * math.cos(a), 64 + 50 * math.sin(a), 11))
    ring = union(circle(64, 64, 40), *teeth)
    return subtract(ring, circle(64, 64, 17))


def note_sdf():
    head = lambda x, y: math.hypot((x - 46) / 1.25, y - 92) - 17
    stem = rounded_box(60, 56, 5, 40, 4)
    flag = polygon([(55, 16), (96, 34), (96, 54), (60, 38)])
    return union(head, stem, flag)


def tiles_sdf():
    a = rounded_box(40, 40, 22, 28, 6)
    b = rounded_box(88, 52, 22, 28, 6)
    c = rounded_box(40, 96, 22, 22, 6)
    d = rounded_box(88, 102, 22, 18, 6)
    return union(a, b, c, d)


def brush_sdf():
    handle = segment(96, 22, 58, 72, 9)
    tip = polygon([(44, 70), (62, 84), (40, 108), (24, 108), (22, 96)])
    return union(handle, tip)


def wheel():
    """128 x 128 coloured prize wheel with eight segments and a pointer."""
    c = Canvas(128, 128)
    colours = ["#ff6fa5", "#ffd35c", "#46d3e6", "#a77bff"] * 2
    c.shape(circle(64, 66, 58), hex_color("#2a2160"))

    def seg_colour(x, y):
        a = (math.degrees(math.atan2(y - 66, x - 64)) + 360 + 22.5) % 360
        return hex_color(colours[int(a // 45) % 8])
    c.shape(circle(64, 66, 51), seg_colour)
    for i in range(8):
        a = math.radians(i * 45 - 22.5)
        c.shape(segment(64, 66, 64 + 51 * math.cos(a), 66 + 51 * math.sin(a), 1.4), (1, 1, 1, 0.8))
    c.shape(circle(64, 66, 11), WHITE)
    c.shape(polygon([(52, 2), (76, 2), (64, 22)]), WHITE)
    return c


def jewel(size=128):
    """A cut gem: table, crown and pavilion facets in cyan and blue."""
    c = Canvas(size, size)
    k = size / 128.0

    def p(pts):
        return [(x * k, y * k) for x, y in pts]
    outline = p([(34, 30), (94, 30), (118, 56), (64, 114), (10, 56)])
    c.shape(offset(polygon(outline), 3 * k), hex_color("#0b4f7a"))
    facets = [
        (p([(34, 30), (94, 30), (80, 56), (48, 56)]), "#bff6ff"),
        (p([(34, 30), (48, 56), (10, 56)]), "#6fe3f5"),
        (p([(94, 30), (118, 56), (80, 56)]), "#2fb7e3"),
        (p([(10, 56), (48, 56), (64, 114)]), "#34c2ea"),
        (p([(48, 56), (80, 56), (64, 114)]), "#7fe8f8"),
        (p([(80, 56), (118, 56), (64, 114)]), "#1b8fcf"),
    ]
    for pts, col in facets:
        c.shape(polygon(pts), hex_color(col), soft=1.0)
    c.shape(polygon(p([(40, 36), (58, 36), (50, 50)])), (1, 1, 1, 0.75))
    return c


def badge(canvas, sdf_fn, fill_hex, ring_hex="#ffffff"):
    canvas.shape(circle(98, 98, 28), hex_color(ring_hex))
    canvas.shape(circle(98, 98, 23), hex_color(fill_hex))
    canvas.shape(sdf_fn, WHITE)


def lock_badged(kind):
    """A gold lock with a badge that says how it opens: jewel, advert, or puzzle."""
    c = Canvas(128, 128)
    c.shape(offset(lock_sdf(54, 58, 0.86), 3), hex_color("#5b3a07"))
    c.shape(lock_sdf(54, 58, 0.86), vgradient(hex_color("#ffe08a"), hex_color("#f0a526"), 10, 110))
    if kind == "jewel":
        c.shape(circle(98, 98, 28), WHITE)
        g = jewel(48)
        for y in range(48):
            for x in range(48):
                px = g.px[y * 48 + x]
                if px[3] > 0:
                    c.blend(74 + x, 76 + y, tuple(px[:3]) + (1.0,), px[3])
    elif kind == "ad":
        badge(c, offset(polygon([(90, 85), (112, 98), (90, 111)]), 1.5), "#ff5a7a")
    else:
        piece = union(rounded_box(98, 102, 14, 12, 3), circle(98, 86, 7), circle(114, 102, 6))
        badge(c, piece, "#ff9a3c")
    return c


def puzzle_piece(fill_hex="#ff9a3c"):
    c = Canvas(128, 128)
    body = rounded_box(60, 70, 38, 38, 8)
    knobs = union(circle(60, 26, 15), circle(104, 70, 15))
    notch = circle(18, 70, 13)
    shape = subtract(union(body, knobs), notch)
    c.shape(offset(shape, 3), hex_color("#7a3a06"))
    c.shape(shape, vgradient(hex_color("#ffc078"), hex_color(fill_hex), 10, 110))
    return c


def exp_badge():
    c = Canvas(128, 128)
    c.shape(circle(64, 64, 60), hex_color("#3b1f7a"))
    c.shape(circle(64, 64, 54), vgradient(hex_color("#c59bff"), hex_color("#7b4dff"), 10, 118))
    c.shape(text_sdf("XP", 64 - 5.5 * 6, 64 - 3.5 * 6, 6), WHITE)
    return c


def tag(word, top_hex, bottom_hex):
    """96 x 48 label with a pixel-font word."""
    c = Canvas(96, 48)
    c.shape(rounded_box(48, 25, 46, 22, 12), (0, 0, 0, 0.3), soft=3)
    c.shape(rounded_box(48, 23, 46, 21, 12), vgradient(hex_color(top_hex), hex_color(bottom_hex), 2, 44))
    cell = 4
    width = (len(word) * 6 - 1) * cell
    c.shape(text_sdf(word, 48 - width / 2, 23 - 3.5 * cell, cell), WHITE)
    return c


def tier_star(top_hex, bottom_hex, edge_hex):
    c = Canvas(128, 128)
    c.shape(offset(polygon(star_points(64, 68, 58, 26)), 3), hex_color(edge_hex))
    c.shape(polygon(star_points(64, 68, 58, 26)), vgradient(hex_color(top_hex), hex_color(bottom_hex), 10, 120))
    c.shape(polygon(star_points(58, 58, 20, 9)), (1, 1, 1, 0.35))
    return c


def logo_emblem(c=None):
    """256 x 256: four lanes over a keyboard, one black tile falling with its trail. Drawn into `c`
    when given (the program's icon draws it at other sizes through a scaling canvas)."""
    c = c or Canvas(256, 256)
    c.shape(rounded_box(128, 132, 116, 116, 48), (0, 0, 0, 0.35), soft=10)
    frame = rounded_box(128, 126, 116, 116, 48)
    c.shape(frame, vgradient(hex_color("#5b3fd1"), hex_color("#22185e"), 10, 242))
    inner = rounded_box(128, 126, 104, 104, 38)
    c.shape(inner, vgradient(hex_color("#2c2170"), hex_color("#140f3a"), 22, 230))
    for i in (1, 2, 3):
        x = 24 + i * 52
        c.shape(intersect(inner, rounded_box(x, 110, 1, 90, 1)), (1, 1, 1, 0.12))
    for j in range(4):  # white keys along the bottom
        x = 24 + j * 52 + 26
        c.shape(intersect(inner, rounded_box(x, 206, 24, 24, 4)), (0.96, 0.95, 1, 1))
    for j in (1, 2, 3):
        x = 24 + j * 52
        c.shape(intersect(inner, rounded_box(x, 196, 10, 14, 3)), hex_color("#140f3a"))
    for k, a in enumerate((0.10, 0.2, 0.35)):  # the trail
        c.shape(rounded_box(128 + 26, 52 + k * 22, 20, 26, 6), (1, 0.55, 0.8, a))
    c.shape(offset(rounded_box(154, 128, 21, 34, 7), 4), hex_color("#ff6fa5"))
    c.shape(rounded_box(154, 128, 21, 34, 7), vgradient(hex_color("#2a2347"), hex_color("#07060f"), 94, 162))
    c.shape(rounded_box(148, 104, 10, 4, 3), (1, 1, 1, 0.35))
    return c


def all_sprites():
    """Name -> canvas, for everything under content/UI/."""
    from spinwheel import spin_sprites
    return spin_sprites() | {
        "white4": solid(4, 4),
        "button_pink": button("#ff8cb8", "#f0508a", "#b02a5e"),
        "button_cyan": button("#6fe3f5", "#22a9d6", "#13719c"),
        "button_gold": button("#ffe08a", "#f7ae2e", "#b0700c"),
        "button_violet": button("#b69bff", "#7b56f0", "#4a2fae"),
        "panel": panel(),
        "pill": pill(),
        "glow": glow(),
        "tile_ghost": tile_ghost(),
        "icon_play": icon(play_sdf()),
        "icon_star": icon(star_sdf()),
        "icon_heart": icon(heart_sdf()),
        "icon_lock": icon(lock_sdf()),
        "icon_gear": icon(gear_sdf()),
        "icon_note": icon(note_sdf()),
        "icon_tiles": icon(tiles_sdf()),
        "icon_brush": icon(brush_sdf()),
        "icon_spin": wheel(),
        "jewel": jewel(),
        "lock_jewel": lock_badged("jewel"),
        "lock_ad": lock_badged("ad"),
        "lock_puzzle": lock_badged("puzzle"),
        "reward_jewel": jewel(),
        "reward_exp": exp_badge(),
        "reward_puzzle": puzzle_piece(),
        "tag_hot": tag("HOT", "#ff7a59", "#e0302f"),
        "tag_new": tag("NEW", "#7ee08a", "#22a35a"),
        "tier_yellow": tier_star("#fff1a8", "#ffc21c", "#a86a00"),
        "tier_pink": tier_star("#ffc2dc", "#ff5c9d", "#a3205a"),
        "logo_emblem": logo_emblem(),
    }
