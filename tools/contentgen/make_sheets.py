#!/usr/bin/env python3
"""Writes the five game tables under content/Sheets/.

Each table is a JSON object whose "dataArray" holds the rows in table order. Column names are the
spreadsheet headers the game reads; enumerations are stored as their integer values, prices, levels
and amounts as integers, slot weights as floats, and version and colour cells as text.

Run from anywhere: python3 tools/contentgen/make_sheets.py [content-dir]
"""

import json
import os
import sys

from localizing import localizing_rows
from tiles import TILES

# Enumeration values as the game stores them.
FREE, JEWEL_UNLOCK, AD, PUZZLE = -1, 0, 1, 2
TAG_NONE, HOT, NEW = -1, 0, 1
EASY, NORMAL, HARD = 0, 1, 2
R_NONE, R_JEWEL, R_EXP, R_PUZZLE = 0, 1, 2, 3

# (chart name, difficulty, tag, unlock kind, price, version added, level from which it can be unlocked)
# Difficulty follows the measured density: tiles per second over a slow-mode play (chartgen prints
# both), Easy below 1.6, Normal below 2.6, Hard from 2.6. Unlock levels spread over the level table.
SONGS = [
    ("01-Minuet in G", NORMAL, HOT, FREE, 0, "1.0.0", 1),  # 2.57 tiles/s
    ("02-Ode to Joy", NORMAL, TAG_NONE, FREE, 0, "1.0.0", 3),  # 2.07
    ("03-Fur Elise", HARD, HOT, JEWEL_UNLOCK, 150, "1.0.0", 4),  # 3.39
    ("04-Twinkle Twinkle Little Star", NORMAL, TAG_NONE, AD, 2, "1.0.0", 2),  # 2.23
    ("05-Canon in D", EASY, TAG_NONE, JEWEL_UNLOCK, 200, "1.1.0", 6),  # 1.84
    ("06-Greensleeves", EASY, NEW, AD, 3, "1.1.0", 8),  # 1.40
    ("07-Turkish March", HARD, NEW, JEWEL_UNLOCK, 300, "1.2.0", 10),  # 3.54
    ("08-Eine Kleine Nachtmusik", HARD, NEW, FREE, 0, "1.2.0", 12),  # 2.84
    ("09-Jingle Bells", EASY, NEW, FREE, 0, "1.2.0", 1),  # 1.41
    ("10-Silent Night", EASY, TAG_NONE, FREE, 0, "1.2.0", 2),  # 0.77
    ("11-Brahms Lullaby", EASY, TAG_NONE, AD, 1, "1.2.0", 3),  # 1.58
    ("12-Amazing Grace", EASY, TAG_NONE, FREE, 0, "1.2.0", 5),  # 1.09
    ("13-Arirang", NORMAL, NEW, JEWEL_UNLOCK, 100, "1.2.0", 7),  # 1.87
    ("14-Sakura Sakura", EASY, NEW, JEWEL_UNLOCK, 100, "1.2.0", 9),  # 1.19
    ("15-Sonata Facile", NORMAL, TAG_NONE, AD, 2, "1.2.0", 11),  # 2.41
    ("16-Surprise Symphony", HARD, TAG_NONE, JEWEL_UNLOCK, 200, "1.2.0", 14),  # 2.81
    ("17-New World Largo", EASY, TAG_NONE, FREE, 0, "1.2.0", 16),  # 0.85
    ("18-Morning Mood", NORMAL, TAG_NONE, AD, 3, "1.2.0", 18),  # 2.33
    ("19-Hall of the Mountain King", HARD, HOT, JEWEL_UNLOCK, 300, "1.2.0", 20),  # 3.35
    ("20-Prelude in C", NORMAL, TAG_NONE, FREE, 0, "1.2.0", 22),  # 1.87
    ("21-The Blue Danube", EASY, TAG_NONE, AD, 3, "1.2.0", 24),  # 1.55
    ("22-The Entertainer", NORMAL, HOT, JEWEL_UNLOCK, 250, "1.2.0", 26),  # 2.05
    ("23-Auld Lang Syne", EASY, TAG_NONE, FREE, 0, "1.2.0", 28),  # 1.58
    ("24-Deck the Halls", NORMAL, TAG_NONE, AD, 3, "1.2.0", 30),  # 2.00
    ("25-We Wish You a Merry Christmas", NORMAL, TAG_NONE, JEWEL_UNLOCK, 200, "1.2.0", 33),  # 2.18
    ("26-Frere Jacques", NORMAL, TAG_NONE, FREE, 0, "1.2.0", 36),  # 1.85
    ("27-Oh Susanna", NORMAL, TAG_NONE, AD, 4, "1.2.0", 39),  # 1.71
    ("28-Bridal Chorus", EASY, TAG_NONE, JEWEL_UNLOCK, 250, "1.2.0", 42),  # 1.23
    ("29-Joy to the World", EASY, TAG_NONE, FREE, 0, "1.2.0", 46),  # 1.41
    ("30-Spring", HARD, NEW, JEWEL_UNLOCK, 400, "1.2.0", 50),  # 2.80
]

# Rows 1 to LEVEL_ROWS; the player can reach LEVEL_ROWS - 1, the last row only closes the curve.
LEVEL_ROWS = 61

# Wheel 0 is the daily free turn, wheel 1 the turn paid for by an advertisement. Slots are listed in
# ring order; weights of each wheel add up to 100 so they read as percentages.
SPIN_WHEELS = {
    0: [
        (R_JEWEL, 10, 25.0),
        (R_EXP, 20, 15.0),
        (R_JEWEL, 20, 20.0),
        (R_PUZZLE, 1, 8.0),
        (R_JEWEL, 30, 12.0),
        (R_EXP, 50, 8.0),
        (R_JEWEL, 50, 9.0),
        (R_JEWEL, 100, 3.0),
    ],
    1: [
        (R_JEWEL, 20, 25.0),
        (R_EXP, 30, 15.0),
        (R_JEWEL, 30, 20.0),
        (R_PUZZLE, 1, 10.0),
        (R_JEWEL, 50, 12.0),
        (R_EXP, 80, 6.0),
        (R_PUZZLE, 2, 7.0),
        (R_JEWEL, 150, 5.0),
    ],
}


def round_to(value, step):
    return int(step * round(value / step))


def next_exp(level):
    # A run earns 10 to 30 EXP: the first levels take two or three runs, level 50 about fifty.
    n = level - 1
    return round_to(30 + 12 * n + 0.35 * n * n, 10)


def level_rewards(level):
    """The two rewards for reaching a level, as (type, amount) pairs."""
    none = (R_NONE, 0)
    if level == 1 or level == LEVEL_ROWS:
        # Level 1 is where every player starts and the last row is never reached.
        return none, none
    if level % 10 == 0:
        return (R_JEWEL, 100 + 5 * level), (R_PUZZLE, 2 if level < 40 else 3)
    if level % 5 == 0:
        return (R_JEWEL, round_to(50 + 3 * level, 5)), (R_PUZZLE, 1)
    if level % 7 == 0:
        return (R_PUZZLE, 1), none
    return (R_JEWEL, round_to(20 + 2 * level, 5)), none


def song_sheet():
    rows = []
    for song_id, (name, difficulty, tag, unlock, price, version, level) in enumerate(SONGS):
        rows.append({
            "ID": song_id,
            "Songjsonname": name,
            "DIFFICULTY": difficulty,
            "TAGTYPE": tag,
            "UNLOCKTYPE": unlock,
            "Price": price,
            "Updateversion": version,
            "Level": level,
        })
    return rows


def level_sheet():
    rows = []
    for level in range(1, LEVEL_ROWS + 1):
        (type1, amount1), (type2, amount2) = level_rewards(level)
        rows.append({
            "Level": level,
            "Nextexp": next_exp(level),
            "REWARDTYPE1": type1,
            "Rewardamount1": amount1,
            "REWARDTYPE2": type2,
            "Rewardamount2": amount2,
        })
    return rows


def spin_sheet():
    rows = []
    for spin_type, slots in SPIN_WHEELS.items():
        for number, (reward_type, amount, weight) in enumerate(slots, start=1):
            rows.append({
                "Spintype": spin_type,
                "Spinno": number,
                "REWARDTYPE": reward_type,
                "Rewardamount": amount,
                "Prob": float(weight),
            })
    return rows


def tile_sheet():
    rows = []
    for tile in TILES:
        rows.append({
            "ID": tile.id,
            "Tilename": tile.name,
            "TAGTYPE": tile.tag,
            "UNLOCKTYPE": tile.unlock,
            "Price": tile.price,
            "Shadowcolor": tile.shadow,
            "Longtilecolor": tile.long_tile,
        })
    return rows


def write_table(folder, name, rows):
    path = os.path.join(folder, name + ".json")
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        json.dump({"dataArray": rows}, out, ensure_ascii=False, indent=2)
        out.write("\n")
    print(f"{path}: {len(rows)} rows")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content")
    folder = os.path.join(content, "Sheets")
    os.makedirs(folder, exist_ok=True)
    write_table(folder, "SongSheet", song_sheet())
    write_table(folder, "LevelSheet", level_sheet())
    write_table(folder, "LobbySpinSheet", spin_sheet())
    write_table(folder, "TileSheet", tile_sheet())
    write_table(folder, "LocalizingSheet", localizing_rows(len(SONGS), len(TILES)))


if __name__ == "__main__":
    main()
