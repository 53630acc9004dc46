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

from chartstats import Chart, difficulty_for
from localizing import localizing_rows
from tiles import TILES

# Enumeration values as the game stores them.
FREE, JEWEL_UNLOCK, AD, PUZZLE = -1, 0, 1, 2
TAG_NONE, HOT, NEW = -1, 0, 1
EASY, NORMAL, HARD = 0, 1, 2
R_NONE, R_JEWEL, R_EXP, R_PUZZLE = 0, 1, 2, 3

# (chart name, tag, unlock kind, version added). Ids follow the list order and are the keys of the
# players' records, so a song keeps its place for good and new songs are appended.
SONGS = [
    ("01-Minuet in G", HOT, FREE, "1.0.0"),
    ("02-Ode to Joy", TAG_NONE, FREE, "1.0.0"),
    ("03-Fur Elise", HOT, JEWEL_UNLOCK, "1.0.0"),
    ("04-Twinkle Twinkle Little Star", TAG_NONE, AD, "1.0.0"),
    ("05-Canon in D", TAG_NONE, JEWEL_UNLOCK, "1.1.0"),
    ("06-Greensleeves", TAG_NONE, AD, "1.1.0"),
    ("07-Turkish March", TAG_NONE, JEWEL_UNLOCK, "1.2.0"),
    ("08-Eine Kleine Nachtmusik", TAG_NONE, FREE, "1.2.0"),
    ("09-Jingle Bells", TAG_NONE, FREE, "1.2.0"),
    ("10-Silent Night", TAG_NONE, FREE, "1.2.0"),
    ("11-Brahms Lullaby", TAG_NONE, AD, "1.2.0"),
    ("12-Amazing Grace", TAG_NONE, FREE, "1.2.0"),
    ("13-Arirang", TAG_NONE, JEWEL_UNLOCK, "1.2.0"),
    ("14-Sakura Sakura", TAG_NONE, JEWEL_UNLOCK, "1.2.0"),
    ("15-Sonata Facile", TAG_NONE, AD, "1.2.0"),
    ("16-Surprise Symphony", TAG_NONE, JEWEL_UNLOCK, "1.2.0"),
    ("17-New World Largo", TAG_NONE, FREE, "1.2.0"),
    ("18-Morning Mood", TAG_NONE, AD, "1.2.0"),
    ("19-Hall of the Mountain King", HOT, JEWEL_UNLOCK, "1.2.0"),
    ("20-Prelude in C", TAG_NONE, FREE, "1.2.0"),
    ("21-The Blue Danube", TAG_NONE, AD, "1.2.0"),
    ("22-The Entertainer", HOT, JEWEL_UNLOCK, "1.2.0"),
    ("23-Auld Lang Syne", TAG_NONE, FREE, "1.2.0"),
    ("24-Deck the Halls", TAG_NONE, AD, "1.2.0"),
    ("25-We Wish You a Merry Christmas", TAG_NONE, JEWEL_UNLOCK, "1.2.0"),
    ("26-Frere Jacques", TAG_NONE, FREE, "1.2.0"),
    ("27-Oh Susanna", TAG_NONE, AD, "1.2.0"),
    ("28-Bridal Chorus", TAG_NONE, JEWEL_UNLOCK, "1.2.0"),
    ("29-Joy to the World", TAG_NONE, FREE, "1.2.0"),
    ("30-Spring", TAG_NONE, JEWEL_UNLOCK, "1.2.0"),
    ("31-Gymnopedie No 1", NEW, FREE, "1.2.0"),
    ("32-Traumerei", NEW, FREE, "1.2.0"),
    ("33-Nocturne in E flat", NEW, JEWEL_UNLOCK, "1.2.0"),
    ("34-Minute Waltz", HOT, JEWEL_UNLOCK, "1.2.0"),
    ("35-Maple Leaf Rag", NEW, AD, "1.2.0"),
    ("36-Clair de Lune", NEW, AD, "1.2.0"),
    ("37-Can-Can", HOT, FREE, "1.2.0"),
    ("38-March of the Wooden Soldiers", NEW, JEWEL_UNLOCK, "1.2.0"),
    ("39-Carmen Prelude", NEW, JEWEL_UNLOCK, "1.2.0"),
    ("40-The Wild Horseman", NEW, FREE, "1.2.0"),
    ("41-The Happy Farmer", NEW, AD, "1.2.0"),
    ("42-Brindisi", NEW, FREE, "1.2.0"),
    ("43-Old French Song", NEW, AD, "1.2.0"),
    ("44-Consolation No 3", NEW, FREE, "1.2.0"),
    ("45-Toreador Song", NEW, JEWEL_UNLOCK, "1.2.0"),
    ("46-Mary Had a Little Lamb", NEW, FREE, "1.2.0"),
    ("47-London Bridge", NEW, FREE, "1.2.0"),
    ("48-Row Row Row Your Boat", NEW, FREE, "1.2.0"),
    ("49-Jasmine Flower", NEW, JEWEL_UNLOCK, "1.2.0"),
    ("50-Kalinka", NEW, AD, "1.2.0"),
    ("51-Korobeiniki", HOT, JEWEL_UNLOCK, "1.2.0"),
    ("52-Molly Malone", NEW, FREE, "1.2.0"),
    ("53-Loch Lomond", NEW, AD, "1.2.0"),
    ("54-Scotland the Brave", NEW, JEWEL_UNLOCK, "1.2.0"),
    ("55-La Cucaracha", NEW, FREE, "1.2.0"),
    ("56-Drunken Sailor", NEW, AD, "1.2.0"),
    ("57-When the Saints", NEW, JEWEL_UNLOCK, "1.2.0"),
    ("58-Yankee Doodle", NEW, FREE, "1.2.0"),
    ("59-The Easy Winners", NEW, JEWEL_UNLOCK, "1.2.0"),
    ("60-Au Clair de la Lune", NEW, FREE, "1.2.0"),
]

# The curve. A cleared slow run pays 20 to 30 EXP and 17 to 24 jewels (every chart has three speed-ups
# or more, the full reward) and takes about two minutes with the lobby and the result, so a player
# clearing songs for two hours makes some 60 runs and, on the Easy songs of the start, reaches level
# 12 with about 1600 jewels earned (level rewards included). The songs are ranked by their difficulty
# and then by their measured density (tiles per second of the slow run, the figure that also sets the
# difficulty); the easiest open together at level 1, all of them free, so a new player starts on the
# gentlest charts: LEVEL_ONE_SONGS of them, or as many as it takes to reach song 0, where every new
# player starts. The others follow in rank order over levels 2 to TOP_UNLOCK_LEVEL, at least one per
# level and now and then two, so every level up to there opens something and unlock levels rise with
# difficulty. After those two hours 24 songs are in reach: 14 free ones that open by themselves, 5
# for jewels (800 in all, half of what was earned) and 5 for advertisements, a real choice of what to
# open next. The Hard charts come last, from level 29, for players who have outgrown the slow mode
# of the rest. Prices grow with the unlock level.
LEVEL_ONE_SONGS = 5
TOP_UNLOCK_LEVEL = 40


def measured_songs(content):
    """(id, chart name, difficulty, tiles per second) of every song, from its shipped chart."""
    measured = []
    for song_id, (name, _, _, _) in enumerate(SONGS):
        chart = Chart(os.path.join(content, "JSON", name + ".json"))
        density = chart.tiles_per_second()
        measured.append((song_id, name, difficulty_for(density), density))
    return measured


def unlock_levels(measured):
    """Song id -> unlock level, by the curve above."""
    ranked = sorted(measured, key=lambda song: (song[2], song[3], song[0]))
    first = max(LEVEL_ONE_SONGS, 1 + [song[0] for song in ranked].index(0))
    levels = {}
    later = ranked[first:]
    for song_id, _, _, _ in ranked[:first]:
        levels[song_id] = 1
    for index, (song_id, _, _, _) in enumerate(later):
        levels[song_id] = 2 + index * (TOP_UNLOCK_LEVEL - 1) // len(later)
    return levels


def price(unlock, level):
    if unlock == JEWEL_UNLOCK:
        return round_to(100 + 10 * level, 50)
    if unlock == AD:
        return 1 + level // 10
    return 0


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


def song_sheet(content):
    measured = measured_songs(content)
    levels = unlock_levels(measured)
    rows = []
    for (song_id, name, difficulty, _), (_, tag, unlock, version) in zip(measured, SONGS):
        level = levels[song_id]
        if song_id == 0 and (unlock != FREE or level != 1):
            raise SystemExit(f"{name}: every new player starts on song 0, which must be free at level 1")
        rows.append({
            "ID": song_id,
            "Songjsonname": name,
            "DIFFICULTY": difficulty,
            "TAGTYPE": tag,
            "UNLOCKTYPE": unlock,
            "Price": price(unlock, level),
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
    write_table(folder, "SongSheet", song_sheet(content))
    write_table(folder, "LevelSheet", level_sheet())
    write_table(folder, "LobbySpinSheet", spin_sheet())
    write_table(folder, "TileSheet", tile_sheet())
    write_table(folder, "LocalizingSheet", localizing_rows(len(SONGS), len(TILES)))


if __name__ == "__main__":
    main()
