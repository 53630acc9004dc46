#!/usr/bin/env python3
"""Draws the ready-made tile skins as 16 x 24 RGBA PNG files under content/Tile/.

Every skin is a dark tile with its own motif and the same rim, so it still reads as the black tile
the player must press. The file names are the Tilename column of the tile table (tiles.py).

    python3 tools/contentgen/make_tiles.py [content-dir] [--preview DIR]

--preview also writes each skin enlarged ten times and a sheet of all skins on a light board colour.
"""

import math
import os
import sys

from pixelart import BLACK, WHITE, Canvas, hexc, mix
from tiles import TILES

W, H = 16, 24


def base(top, bottom):
    canvas = Canvas(W, H)
    canvas.vertical_gradient(hexc(top), hexc(bottom))
    return canvas


def draw_classic():
    c = base("#34343C", "#0B0B0E")
    # A soft gloss band under the top edge and a darker foot give the plain tile some depth.
    for x in range(1, W - 1):
        for y, amount in ((1, 0.10), (2, 0.07), (3, 0.04)):
            c.tint(x, y, WHITE, amount)
        c.tint(x, H - 2, BLACK, 0.25)
    return c


def draw_starlight():
    c = base("#1A2350", "#070A1C")
    big = ["..y..", ".yYy.", "yYWYy", ".yYy.", "..y.."]
    small = [".y.", "yWy", ".y."]
    palette = {"y": hexc("#FFE9A8", 150), "Y": hexc("#FFE08A"), "W": WHITE}
    c.stamp(big, 6, 6, palette)
    c.stamp(small, 2, 15, palette)
    c.stamp(small, 11, 18, palette)
    for x, y, colour in ((3, 3, "#FFFFFF"), (12, 2, "#9FB4FF"), (13, 9, "#FFFFFF"), (2, 10, "#9FB4FF"),
                         (9, 14, "#FFE9A8"), (5, 20, "#FFFFFF"), (14, 14, "#9FB4FF"), (8, 21, "#9FB4FF"),
                         (1, 19, "#FFE9A8")):
        c.set(x, y, hexc(colour))
    return c


def draw_ocean_wave():
    c = base("#0E2A4A", "#04101E")
    bands = [(11, "#1C5D94", 0.0), (15, "#164C7C", 2.0), (19, "#113A60", 4.0)]
    for crest_base, fill, phase in bands:
        for x in range(W):
            crest = crest_base + int(round(1.4 * math.sin((x + phase) * 2 * math.pi / 8)))
            for y in range(crest, H):
                c.set(x, y, hexc(fill))
            c.set(x, crest, hexc("#BFE9FF"))
            c.set(x, crest + 1, hexc("#3FA9F5"))
    for x, y in ((3, 3), (11, 5), (7, 7)):
        c.set(x, y, hexc("#BFE9FF", 160))
    return c


def draw_sweetheart():
    c = base("#3A1030", "#12040E")
    heart = [
        ".OOO..OOO.",
        "OhhPOOPPPO",
        "OhPPPPPPPO",
        "OPPPPPPPPO",
        "OPPPPPPPdO",
        ".OPPPPPdO.",
        "..OPPPdO..",
        "...OPdO...",
        "....OO....",
    ]
    c.stamp(heart, 3, 7, {"O": hexc("#7A0F2E"), "P": hexc("#FF4F8B"), "h": hexc("#FFC2D6"),
                          "d": hexc("#D63A72")})
    mini = ["P.P", "PPP", ".P."]
    c.stamp(mini, 2, 2, {"P": hexc("#C2336A")})
    c.stamp(mini, 11, 19, {"P": hexc("#C2336A")})
    c.stamp(["P.P", ".P."], 12, 3, {"P": hexc("#8E2450")})
    c.stamp(["P.P", ".P."], 2, 19, {"P": hexc("#8E2450")})
    return c


def draw_piano_keys():
    c = base("#26262A", "#08080A")
    ivory, shade, gap = hexc("#F2EFE6"), hexc("#C9C4B8"), hexc("#0A0A0A")
    top, bottom = 13, 21
    # Three white keys of four pixels and the two black keys between them (C, D, E).
    for x in range(W):
        for y in range(top, bottom + 1):
            c.set(x, y, gap if x in (0, 5, 10, 15) else (shade if y == bottom else ivory))
    for left in (4, 9):
        for x in range(left, left + 3):
            for y in range(top, top + 5):
                c.set(x, y, hexc("#2C2C2C") if y == top + 4 else hexc("#141414"))
    for x in range(1, W - 1):
        c.set(x, top - 2, hexc("#D9A441"))
    note = [
        "..G..",
        "..GG.",
        "..G.G",
        "..G.G",
        "..G..",
        "GGG..",
        "GGG..",
    ]
    c.stamp(note, 5, 2, {"G": hexc("#D9A441")})
    c.set(6, 7, hexc("#F2D48A"))
    return c

def draw_neon_stripes():
    c = base("#12001C", "#05000A")
    # Two thin neon tubes per period with a faint glow on each side; the rest stays dark.
    colours = {0: hexc("#FF2BD6"), 1: hexc("#FF2BD6", 70), 11: hexc("#FF2BD6", 70),
               6: hexc("#2BE8FF"), 5: hexc("#2BE8FF", 70), 7: hexc("#2BE8FF", 70)}
    for y in range(H):
        for x in range(W):
            phase = (x - y) % 12
            if phase in colours:
                c.set(x, y, colours[phase])
    return c

def draw_candy():
    c = base("#3A1F14", "#160A06")
    # Round sweet in the middle with a pink and white swirl, twisted wrapper ends on both sides.
    cx, cy, radius = 7.5, 11.5, 3.6
    for y in range(H):
        for x in range(W):
            d = math.hypot(x - cx, y - cy)
            if d > radius:
                continue
            if d > radius - 0.9:
                colour = hexc("#A8325E")
            elif (x + y) % 3 == 0:
                colour = hexc("#FFF4F8")
            else:
                colour = hexc("#FF8FC7")
            c.set(x, y, colour)
    wrapper = ["w..", "Ww.", "WWw", "WWw", "Ww.", "w.."]
    mirrored = [row[::-1] for row in wrapper]
    palette = {"w": hexc("#C99A1F"), "W": hexc("#FFD34D")}
    c.stamp(wrapper, 1, 9, palette)
    c.stamp(mirrored, 12, 9, palette)
    for x, y, colour in ((3, 3, "#FF8FC7"), (7, 2, "#8FD6FF"), (12, 4, "#FFF38F"), (10, 6, "#A8FF9F"),
                         (2, 18, "#8FD6FF"), (6, 20, "#FFF38F"), (12, 19, "#FF8FC7"), (9, 17, "#A8FF9F"),
                         (4, 6, "#A8FF9F"), (13, 15, "#8FD6FF")):
        c.set(x, y, hexc(colour))
        c.set(x + 1, y + 1, mix(hexc(colour), BLACK, 0.4))
    return c


def draw_galaxy():
    c = base("#1A0A33", "#05020D")
    # Two soft clouds, rippled so that their edges are uneven.
    clouds = [(5.0, 8.0, 5.5, hexc("#4A3FD0")), (10.5, 15.5, 6.0, hexc("#D04FB0"))]
    for y in range(H):
        for x in range(W):
            ripple = 0.8 * math.sin(x * 1.7 + y * 0.9) + 0.6 * math.sin(x * 0.6 - y * 1.4)
            for cx, cy, radius, hue in clouds:
                d = math.hypot(x - cx, (y - cy) * 0.8) + ripple
                strength = max(0.0, 1.0 - d / radius)
                if strength > 0:
                    c.tint(x, y, hue, strength * 0.8)
                if strength > 0.7:
                    c.tint(x, y, hexc("#F5C6FF"), (strength - 0.7) * 1.6)
    for x, y in ((2, 2), (13, 3), (4, 9), (12, 12), (3, 17), (10, 21), (7, 5), (14, 19), (1, 13), (8, 18)):
        c.set(x, y, WHITE)
    sparkle = [".s.", "sWs", ".s."]
    c.stamp(sparkle, 10, 6, {"s": hexc("#C9B6FF", 170), "W": WHITE})
    c.stamp(sparkle, 3, 13, {"s": hexc("#C9B6FF", 170), "W": WHITE})
    return c

def draw_leaf():
    c = base("#10261A", "#040C07")
    cx, cy = 8.0, 11.5
    ux, uy = 10 / math.hypot(10, -16), -16 / math.hypot(10, -16)
    vx, vy = -uy, ux
    half_length, half_width = 9.0, 4.2
    for y in range(H):
        for x in range(W):
            px, py = x + 0.5 - cx, y + 0.5 - cy
            u, v = px * ux + py * uy, px * vx + py * vy
            # A pointed leaf: the width narrows towards both tips.
            width = half_width * (1 - (u / half_length) ** 2)
            if abs(u) > half_length or abs(v) > width:
                continue
            edge = abs(v) > width - 0.9
            if abs(v) < 0.55:
                colour = hexc("#B6F2A8")
            elif edge:
                colour = hexc("#1D5A2A")
            elif (u - abs(v) * 1.2) % 3.0 < 0.8:
                colour = hexc("#7EDC80") if v < 0 else hexc("#4FAE55")
            else:
                colour = hexc("#4CC85A") if v < 0 else hexc("#2F9A45")
            c.set(x, y, colour)
    for x, y in ((4, 19), (3, 20), (3, 21), (2, 22)):
        c.set(x, y, hexc("#7A5A32"))
    c.set(12, 19, hexc("#B6F2A8", 140))
    c.set(13, 20, hexc("#B6F2A8", 90))
    return c


def draw_flame():
    c = base("#0A0A0A", "#2A0800")
    for x in range(W):
        height = 10 + 4.0 * math.sin(x * 0.85 + 0.6) + 2.0 * math.sin(x * 2.1 + 1.0)
        height += 5.0 * max(0.0, 1 - abs(x - 7.5) / 5.0)  # The middle tongue reaches highest.
        for from_bottom in range(H):
            y = H - 1 - from_bottom
            depth = height - from_bottom
            if depth <= 0:
                break
            side = abs(x - 7.5)
            if depth < 1.2:
                colour = hexc("#7A1200")
            elif depth < 3.5 or side > 5.5:
                colour = hexc("#D9300F")
            elif depth < 6.5 or side > 3.5:
                colour = hexc("#FF8A1F")
            else:
                colour = hexc("#FFE45C")
            c.set(x, y, colour)
    for x, y in ((3, 4), (11, 2), (13, 7), (5, 8), (9, 1)):
        c.set(x, y, hexc("#FF8A1F", 200))
    return c


def draw_frost():
    c = base("#0F2A44", "#061422")
    for i in range(-H, W):
        for step in range(H):
            x, y = i + step, step
            if (i % 7) == 0 and 0 <= x < W:
                c.tint(x, y, hexc("#2D6A93"), 0.35)
    flake = [
        "....W....",
        ".t..W..t.",
        "..W.W.W..",
        "...WWW...",
        "tWWWCWWWt",
        "...WWW...",
        "..W.W.W..",
        ".t..W..t.",
        "....W....",
    ]
    c.stamp(flake, 3, 7, {"W": hexc("#E8F8FF"), "C": WHITE, "t": hexc("#8FE3FF")})
    crystal = {"i": hexc("#5FB6E0"), "j": hexc("#3C86B0")}
    c.stamp(["iij", "i..", "j.."], 1, 1, crystal)
    c.stamp(["..j", "..i", "jii"], 12, 20, crystal)
    for x, y in ((12, 3), (2, 19), (13, 12)):
        c.set(x, y, hexc("#E8F8FF", 200))
    return c


def draw_pixel_cat():
    c = base("#2A2030", "#0D0A10")
    cat = [
        ".O........O.",
        "OpO......OpO",
        "OppOOOOOOppO",
        "OFFFFFFFFFFO",
        "OFEkFFFFEkFO",
        "OFEkFFFFEkFO",
        "OFFFFnnFFFFO",
        "OFFFmFFmFFFO",
        "OFFFFmmFFFFO",
        ".OFFFFFFFFO.",
        "..OOOOOOOO..",
    ]
    c.stamp(cat, 2, 6, {"O": hexc("#5A3210"), "p": hexc("#FF8FA3"), "F": hexc("#FFB347"),
                        "E": hexc("#7DFF8A"), "k": hexc("#102010"), "n": hexc("#FF6F91"),
                        "m": hexc("#5A3210")})
    whisker = hexc("#D8D0C8", 200)
    for x, y in ((0, 12), (1, 12), (0, 14), (1, 14), (14, 12), (15, 12), (14, 14), (15, 14)):
        c.set(x, y, whisker)
    for x in (5, 6, 9, 10):
        c.set(x, 9, hexc("#FFD08A"))  # Lighter fur on the forehead.
    return c


def draw_gold():
    c = base("#1E1A10", "#060503")
    for y in range(1, H - 1):
        for x in range(1, W - 1):
            if x in (1, W - 2) or y in (1, H - 2):
                c.set(x, y, mix(hexc("#FFD85C"), hexc("#B8861B"), y / (H - 1)))
    for x, y in ((3, 3), (12, 3), (3, 20), (12, 20)):
        c.set(x, y, hexc("#FFC93C"))
    cx, cy = 7.5, 11.5
    for y in range(H):
        for x in range(W):
            dx, dy = x - cx, y - cy
            reach = abs(dx) / 4.0 + abs(dy) / 6.0
            if reach > 1.0:
                continue
            if reach > 0.82:
                colour = hexc("#7A5508")
            elif dy < 0 and dx < 0:
                colour = hexc("#FFF1A8")
            elif dy < 0:
                colour = hexc("#FFC93C")
            elif dx < 0:
                colour = hexc("#E0A526")
            else:
                colour = hexc("#B07A12")
            c.set(x, y, colour)
    c.stamp([".W.", "WWW", ".W."], 10, 5, {"W": hexc("#FFFFFF", 220)})
    return c


def draw_sakura():
    c = base("#2E1028", "#0D040C")
    for x, y in ((0, 20), (1, 19), (2, 19), (3, 18), (4, 17), (5, 17), (6, 16)):
        c.set(x, y, hexc("#5A3424"))
    cx, cy = 8.0, 10.0
    for k in range(5):
        angle = -math.pi / 2 + k * 2 * math.pi / 5
        px, py = cx + 2.9 * math.cos(angle), cy + 2.9 * math.sin(angle)
        for y in range(H):
            for x in range(W):
                d = math.hypot(x + 0.5 - px, y + 0.5 - py)
                if d <= 2.3:
                    c.set(x, y, hexc("#FF86B0") if d > 1.6 else hexc("#FFC4DA"))
    c.stamp([".y.", "yCy", ".y."], 7, 9, {"y": hexc("#E8A02A"), "C": hexc("#FFF0A0")})
    petal = {"p": hexc("#FF9EC4"), "q": hexc("#C76A92")}
    c.stamp(["pp", ".q"], 12, 17, petal)
    c.stamp(["p.", "pq"], 3, 3, petal)
    c.stamp(["pq"], 10, 21, petal)
    c.stamp(["p", "q"], 13, 4, petal)
    return c


def draw_circuit():
    c = base("#04140C", "#010603")
    trace, pad, chip = hexc("#1F8A4C"), hexc("#39FF8F"), hexc("#0C3A22")

    def line(points):
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            steps = max(abs(x1 - x0), abs(y1 - y0))
            for s in range(steps + 1):
                c.set(x0 + (x1 - x0) * s // max(steps, 1), y0 + (y1 - y0) * s // max(steps, 1), trace)

    line([(3, 0), (3, 5), (6, 5), (6, 8)])
    line([(12, 0), (12, 3), (9, 3), (9, 8)])
    line([(0, 11), (5, 11)])
    line([(10, 12), (15, 12)])
    line([(6, 15), (6, 19), (2, 19), (2, 23)])
    line([(9, 15), (9, 17), (13, 17), (13, 23)])
    for y in range(8, 16):
        for x in range(5, 11):
            edge = x in (5, 10) or y in (8, 15)
            c.set(x, y, pad if edge else chip)
    c.set(6, 9, hexc("#9CFFC8"))
    for x, y in ((3, 5), (12, 3), (2, 19), (13, 17), (1, 11), (14, 12)):
        c.set(x, y, pad)
    return c


def draw_melody():
    c = base("#0C1F30", "#040A12")
    for y in (7, 10, 13, 16, 19):
        for x in range(1, W - 1):
            c.set(x, y, hexc("#17384D"))
    notes = [
        "...SSSSSSS",
        "...SSSSSSS",
        "...S.....S",
        "...S.....S",
        "...S.....S",
        "...S.....S",
        "...S.....S",
        ".HHS...HHS",
        "HhHH..HhHH",
        "HHHH..HHHH",
        ".HH....HH.",
    ]
    c.stamp(notes, 3, 6, {"S": hexc("#5CE1E6"), "H": hexc("#5CE1E6"), "h": hexc("#C8FBFF")})
    c.set(4, 6, hexc("#C8FBFF"))
    c.set(5, 6, hexc("#C8FBFF"))
    return c


ART = {
    "Classic": draw_classic,
    "Starlight": draw_starlight,
    "OceanWave": draw_ocean_wave,
    "Sweetheart": draw_sweetheart,
    "PianoKeys": draw_piano_keys,
    "NeonStripes": draw_neon_stripes,
    "Candy": draw_candy,
    "Galaxy": draw_galaxy,
    "Leaf": draw_leaf,
    "Flame": draw_flame,
    "Frost": draw_frost,
    "PixelCat": draw_pixel_cat,
    "Gold": draw_gold,
    "Sakura": draw_sakura,
    "Circuit": draw_circuit,
    "Melody": draw_melody,
}


def render(name):
    canvas = ART[name]()
    canvas.bevel()
    return canvas


def write_preview(folder, canvases):
    os.makedirs(folder, exist_ok=True)
    scale, gap, columns = 10, 12, 8
    for name, canvas in canvases:
        with open(os.path.join(folder, name + "_x10.png"), "wb") as out:
            out.write(canvas.scaled(scale).png_bytes())
    rows = (len(canvases) + columns - 1) // columns
    sheet = Canvas(columns * (W * scale + gap) + gap, rows * (H * scale + gap) + gap, hexc("#F4F1EA"))
    for index, (_, canvas) in enumerate(canvases):
        x = gap + (index % columns) * (W * scale + gap)
        y = gap + (index // columns) * (H * scale + gap)
        sheet.paste(canvas.scaled(scale), x, y)
    with open(os.path.join(folder, "sheet.png"), "wb") as out:
        out.write(sheet.png_bytes())


def main():
    args = sys.argv[1:]
    preview = None
    if "--preview" in args:
        at = args.index("--preview")
        preview = args[at + 1]
        del args[at:at + 2]
    here = os.path.dirname(os.path.abspath(__file__))
    content = args[0] if args else os.path.join(here, "..", "..", "content")
    folder = os.path.join(content, "Tile")
    os.makedirs(folder, exist_ok=True)
    missing = [tile.name for tile in TILES if tile.name not in ART]
    if missing:
        raise SystemExit(f"no art for tiles {missing}")
    canvases = []
    for tile in TILES:
        canvas = render(tile.name)
        with open(os.path.join(folder, tile.name + ".png"), "wb") as out:
            out.write(canvas.png_bytes())
        canvases.append((tile.name, canvas))
    print(f"{folder}: {len(canvases)} tiles")
    if preview:
        write_preview(preview, canvases)


if __name__ == "__main__":
    main()
