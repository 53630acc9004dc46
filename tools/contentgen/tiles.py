"""The ready-made tile skins: one entry per row of the tile table, in id order.

`name` is both the table's Tilename and the sprite file content/Tile/<name>.png drawn by make_tiles.py.
`shadow` and `long_tile` are HTML colour texts; the long-tile colour tints hold tiles drawn with the skin,
so it is kept bright enough to read against the board.
"""

from collections import namedtuple

Tile = namedtuple("Tile", "id name tag unlock price shadow long_tile")

FREE, JEWEL, AD, PUZZLE = -1, 0, 1, 2
TAG_NONE, HOT, NEW = -1, 0, 1

TILES = [
    Tile(0, "Classic", TAG_NONE, FREE, 0, "#1B1B22", "#3D8BFF"),
    Tile(1, "Starlight", HOT, JEWEL, 100, "#0B1030", "#FFD54A"),
    Tile(2, "OceanWave", TAG_NONE, AD, 2, "#06263A", "#3FC7F5"),
    Tile(3, "Sweetheart", TAG_NONE, JEWEL, 150, "#3A0A1E", "#FF4F8B"),
    Tile(4, "PianoKeys", TAG_NONE, FREE, 0, "#121212", "#D9A441"),
    Tile(5, "NeonStripes", HOT, PUZZLE, 3, "#2A0030", "#FF2BD6"),
    Tile(6, "Candy", TAG_NONE, AD, 3, "#3A1A10", "#FF8FC7"),
    Tile(7, "Galaxy", HOT, PUZZLE, 5, "#140628", "#9B5CFF"),
    Tile(8, "Leaf", TAG_NONE, JEWEL, 200, "#0B2410", "#4CC85A"),
    Tile(9, "Flame", TAG_NONE, PUZZLE, 4, "#3A0C00", "#FF6A1A"),
    Tile(10, "Frost", TAG_NONE, AD, 4, "#0C2236", "#8FE3FF"),
    Tile(11, "PixelCat", NEW, PUZZLE, 6, "#2A1A0E", "#FFB347"),
    Tile(12, "Gold", TAG_NONE, JEWEL, 500, "#3A2A00", "#FFC93C"),
    Tile(13, "Sakura", NEW, PUZZLE, 5, "#2E1020", "#FF9EC4"),
    Tile(14, "Circuit", NEW, JEWEL, 300, "#032414", "#39FF8F"),
    Tile(15, "Melody", NEW, AD, 5, "#0A2230", "#5CE1E6"),
]
