#!/usr/bin/env python3
"""Checks the shipped tables, charts, tile sprites and configuration for mistakes the game would trip
over, and the song library for what a player expects of it.

    python3 tools/contentgen/check_content.py [content-dir]

Charts: every chart parses, carries both hands (a left hand below middle C, a melody on top), lasts a
sensible slow run, and its difficulty in the song table is the one its measured density gives.
Melodies: the first tiles of each song named in tests/content/first_melody_notes.txt press the
notes written there. The library: enough Hard charts, and the unlock curve of make_sheets.py.

Prints every problem found, then a line per song with its measurements, and exits with status 1 if
there was any problem.
"""

import json
import os
import re
import struct
import sys

from chartstats import ChartProblem, Chart, difficulty_for, midi, note_name

COLUMNS = {
    "SongSheet": {"ID": int, "Songjsonname": str, "DIFFICULTY": int, "TAGTYPE": int, "UNLOCKTYPE": int,
                  "Price": int, "Updateversion": str, "Level": int},
    "LevelSheet": {"Level": int, "Nextexp": int, "REWARDTYPE1": int, "Rewardamount1": int, "REWARDTYPE2": int,
                   "Rewardamount2": int},
    "LobbySpinSheet": {"Spintype": int, "Spinno": int, "REWARDTYPE": int, "Rewardamount": int, "Prob": float},
    "TileSheet": {"ID": int, "Tilename": str, "TAGTYPE": int, "UNLOCKTYPE": int, "Price": int, "Shadowcolor": str,
                  "Longtilecolor": str},
    "LocalizingSheet": {"Key": str, "En": str, "Ko": str, "Jp": str},
}

UNLOCK_TYPES = {-1, 0, 1, 2}
TAG_TYPES = {-1, 0, 1}
DIFFICULTIES = {0, 1, 2}
REWARD_TYPES = {0, 1, 2, 3}
LANGUAGES = ("En", "Ko", "Jp")
COLOUR = re.compile(r"^#[0-9A-Fa-f]{6}([0-9A-Fa-f]{2})?$")
VERSION = re.compile(r"^(\d+)\.(\d+)\.(\d+)$")
PLACEHOLDER = re.compile(r"\{\d+\}")

# Keys the game looks up by name, besides the per-song and per-skin keys.
REQUIRED_KEYS = [
    "Custom_Tile_Name_Default", "Game_Mode_Slow", "Game_Mode_Fast", "Tile_Start_Best_Score",
    "Game_Normal_Comment_Endless", "Game_Normal_Comment_More_Faster", "Lobby_Song_List_Empty_Favorite",
    "Popup_Item_Get_Tile_Desc", "Popup_Ask_Add_Custom_Tile_Slot", "Popup_Ask_Change_Selected_Tile_To_Last_Custom",
    "Popup_Notice_Not_Enough_Jewel", "Popup_Notice_Ads_Not_Loaded", "Popup_Notice_Not_Prepared_PVP",
    "Popup_Notice_Copy_Complete", "AGE_GATE_TITLE", "AGE_GATE_DESC", "AGE_GATE_BUTTON_NAME",
]


# Both hands: at least this share of tiles sounds a note below middle C, and at least this share is
# pressed on a note from middle C up.
MIN_BASS_SHARE = 0.15
MIN_MELODY_SHARE = 0.6
# A slow run shorter than this is over before it has begun; longer ones tire.
SLOW_RUN_SECONDS = (60, 150)
# The ceiling of the library: Hard charts, and how many of them run above 5 and above 6 tiles a second.
MIN_HARD = 12
MIN_ABOVE_FIVE = 4
MIN_ABOVE_SIX = 1
DIFFICULTY_NAMES = ("Easy", "Normal", "Hard")
MELODY_TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "content",
                            "first_melody_notes.txt")


class Report:
    def __init__(self):
        self.problems = []

    def fail(self, text):
        self.problems.append(text)


def version_number(text):
    match = VERSION.match(text)
    if not match:
        return None
    major, minor, patch = (int(part) for part in match.groups())
    return major * 100000 + minor * 100 + patch


def png_size(path):
    """(width, height, colour type) from a PNG header, or None when the file is not a PNG."""
    with open(path, "rb") as file:
        head = file.read(26)
    if len(head) < 26 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    width, height = struct.unpack(">II", head[16:24])
    return width, height, head[25]


def load_table(content, name, report):
    path = os.path.join(content, "Sheets", name + ".json")
    try:
        with open(path, encoding="utf-8") as file:
            document = json.load(file)
    except (OSError, ValueError) as error:
        report.fail(f"{name}: cannot read: {error}")
        return []
    rows = document.get("dataArray") if isinstance(document, dict) else None
    if not isinstance(rows, list) or not rows:
        report.fail(f"{name}: no rows in dataArray")
        return []
    columns = COLUMNS[name]
    good = []
    for index, row in enumerate(rows):
        if not isinstance(row, dict):
            report.fail(f"{name} row {index}: not an object")
            continue
        if set(row) != set(columns):
            report.fail(f"{name} row {index}: columns {sorted(row)} instead of {sorted(columns)}")
            continue
        bad = False
        for column, kind in columns.items():
            value = row[column]
            if kind is int and (isinstance(value, bool) or not isinstance(value, int)):
                bad = True
            elif kind is float and (isinstance(value, bool) or not isinstance(value, (int, float))):
                bad = True
            elif kind is str and not isinstance(value, str):
                bad = True
            if bad:
                report.fail(f"{name} row {index}: {column} = {value!r} is not {kind.__name__}")
                break
        if not bad:
            good.append(row)
    return good


def check_ids(name, rows, report):
    ids = [row["ID"] for row in rows]
    if ids != list(range(len(rows))):
        report.fail(f"{name}: ids {ids} must run 0, 1, 2, ... in table order")


def check_songs(content, songs, app_version, report):
    check_ids("SongSheet", songs, report)
    for row in songs:
        song = f"SongSheet id {row['ID']}"
        if not os.path.isfile(os.path.join(content, "JSON", row["Songjsonname"] + ".json")):
            report.fail(f"{song}: chart JSON/{row['Songjsonname']}.json is missing")
        if "-" not in row["Songjsonname"]:
            report.fail(f"{song}: chart name has no '-' before the title")
        if row["DIFFICULTY"] not in DIFFICULTIES or row["TAGTYPE"] not in TAG_TYPES:
            report.fail(f"{song}: difficulty or tag out of range")
        if row["UNLOCKTYPE"] not in UNLOCK_TYPES - {2}:
            report.fail(f"{song}: unlock type {row['UNLOCKTYPE']} cannot be unlocked from the song list")
        if row["UNLOCKTYPE"] in (0, 1) and row["Price"] <= 0:
            report.fail(f"{song}: a jewel or advertisement song needs a price above 0")
        if row["Level"] < 1:
            report.fail(f"{song}: unlock level below 1")
        version = version_number(row["Updateversion"])
        if version is None:
            report.fail(f"{song}: Updateversion {row['Updateversion']!r} is not major.minor.patch")
        elif app_version is not None and version > app_version:
            report.fail(f"{song}: added in {row['Updateversion']}, later than the app version")
    if songs and (songs[0]["UNLOCKTYPE"] != -1 or songs[0]["Level"] != 1):
        report.fail("SongSheet: the first song must be free from level 1")


def check_levels(levels, report):
    numbers = [row["Level"] for row in levels]
    if numbers != list(range(1, len(levels) + 1)):
        report.fail(f"LevelSheet: levels must run 1, 2, 3, ... without gaps, got {numbers}")
    previous = 0
    for row in levels:
        if row["Nextexp"] <= 0 or row["Nextexp"] < previous:
            report.fail(f"LevelSheet level {row['Level']}: Nextexp {row['Nextexp']} must be positive and not fall")
        previous = row["Nextexp"]
        for suffix in ("1", "2"):
            kind, amount = row["REWARDTYPE" + suffix], row["Rewardamount" + suffix]
            if kind not in REWARD_TYPES:
                report.fail(f"LevelSheet level {row['Level']}: reward type {kind} out of range")
            elif kind != 0 and amount <= 0:
                report.fail(f"LevelSheet level {row['Level']}: reward {suffix} has amount {amount}")


def check_spins(spins, report):
    wheels = {}
    for row in spins:
        wheels.setdefault(row["Spintype"], []).append(row)
        if row["REWARDTYPE"] not in REWARD_TYPES - {0} or row["Rewardamount"] <= 0:
            report.fail(f"LobbySpinSheet wheel {row['Spintype']} slot {row['Spinno']}: no reward")
        if row["Prob"] < 0:
            report.fail(f"LobbySpinSheet wheel {row['Spintype']} slot {row['Spinno']}: negative weight")
    if sorted(wheels) != [0, 1]:
        report.fail(f"LobbySpinSheet: wheels {sorted(wheels)} instead of 0 (free) and 1 (advertisement)")
    for wheel, slots in wheels.items():
        numbers = [slot["Spinno"] for slot in slots]
        if numbers != list(range(1, len(slots) + 1)):
            report.fail(f"LobbySpinSheet wheel {wheel}: slots {numbers} must run 1, 2, 3, ...")
        if sum(slot["Prob"] for slot in slots) <= 0:
            report.fail(f"LobbySpinSheet wheel {wheel}: weights add up to nothing")


def check_tiles(content, tiles, report):
    check_ids("TileSheet", tiles, report)
    for row in tiles:
        tile = f"TileSheet id {row['ID']}"
        path = os.path.join(content, "Tile", row["Tilename"] + ".png")
        if not os.path.isfile(path):
            report.fail(f"{tile}: sprite Tile/{row['Tilename']}.png is missing")
        else:
            header = png_size(path)
            if header is None:
                report.fail(f"{tile}: Tile/{row['Tilename']}.png is not a PNG file")
            elif header[:2] != (16, 24) or header[2] != 6:
                report.fail(f"{tile}: sprite is {header[0]} x {header[1]} (colour type {header[2]}), "
                            "not 16 x 24 RGBA")
        for column in ("Shadowcolor", "Longtilecolor"):
            if not COLOUR.match(row[column]):
                report.fail(f"{tile}: {column} {row[column]!r} is not an HTML colour")
        if row["UNLOCKTYPE"] not in UNLOCK_TYPES or row["TAGTYPE"] not in TAG_TYPES:
            report.fail(f"{tile}: unlock type or tag out of range")
        elif row["UNLOCKTYPE"] != -1 and row["Price"] <= 0:
            report.fail(f"{tile}: a locked skin needs a price above 0")
    if tiles and tiles[0]["UNLOCKTYPE"] != -1:
        report.fail("TileSheet: skin 0 is every new player's selection and must be free")


def read_melody_table(path, report):
    """Chart name -> (tiles to skip, expected top notes, "." for any), from the melody table."""
    table = {}
    try:
        lines = open(path, encoding="utf-8").read().splitlines()
    except OSError as error:
        report.fail(f"melody table: cannot read: {error}")
        return table
    for number, line in enumerate(lines, 1):
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        parts = [part.strip() for part in line.split("|")]
        if len(parts) != 3 or not parts[1].isdigit() or not parts[2]:
            report.fail(f"melody table line {number}: expected 'chart | tiles skipped | notes'")
            continue
        notes = parts[2].split()
        bad = [n for n in notes if n != "." and midi(n) is None]
        if bad:
            report.fail(f"melody table line {number}: {bad} are not note names")
            continue
        table[parts[0]] = (int(parts[1]), notes)
    return table


def check_charts(content, songs, report):
    """Parses every song's chart and checks it; returns id -> (chart, tiles per second)."""
    measured = {}
    for row in songs:
        song = f"{row['Songjsonname']}"
        path = os.path.join(content, "JSON", row["Songjsonname"] + ".json")
        if not os.path.isfile(path):
            continue
        try:
            chart = Chart(path)
        except ChartProblem as problem:
            report.fail(f"{song}: chart {problem}")
            continue
        density = chart.tiles_per_second()
        measured[row["ID"]] = (chart, density)
        if chart.bass_share() < MIN_BASS_SHARE:
            report.fail(f"{song}: only {chart.bass_share():.0%} of the tiles sound a left hand below middle C")
        if chart.melody_share() < MIN_MELODY_SHARE:
            report.fail(f"{song}: only {chart.melody_share():.0%} of the tiles are pressed on a melody note")
        seconds = chart.slow_seconds()
        if not SLOW_RUN_SECONDS[0] <= seconds <= SLOW_RUN_SECONDS[1]:
            report.fail(f"{song}: a slow run lasts {seconds:.0f} s, outside {SLOW_RUN_SECONDS[0]} to "
                        f"{SLOW_RUN_SECONDS[1]} s")
        expected = difficulty_for(density)
        if row["DIFFICULTY"] != expected:
            report.fail(f"{song}: listed {DIFFICULTY_NAMES[row['DIFFICULTY']]} but {density:.2f} tiles per second "
                        f"is {DIFFICULTY_NAMES[expected]}")
    return measured


def check_melodies(songs, measured, table, report):
    charted = {row["Songjsonname"]: row["ID"] for row in songs}
    for name, song_id in charted.items():
        if song_id in measured and name not in table:
            report.fail(f"{name}: no first melody notes in the melody table")
    for name, (skip, notes) in table.items():
        if name not in charted or charted[name] not in measured:
            continue
        tops = measured[charted[name]][0].tops()[skip:skip + len(notes)]
        played = [note_name(n) for n in tops]
        for index, (want, got) in enumerate(zip(notes, played)):
            if want != "." and midi(want) != midi(got):
                report.fail(f"{name}: tile {skip + index + 1} is pressed on {got}, the melody has {want} "
                            f"(first tiles: {' '.join(played)})")
                break
        if len(played) < len(notes):
            report.fail(f"{name}: the chart has fewer tiles than its melody table lists")


def check_library(songs, measured, max_level, report):
    densities = [measured[row["ID"]][1] for row in songs if row["ID"] in measured]
    hard = sum(1 for row in songs if row["DIFFICULTY"] == 2)
    above_five = sum(1 for d in densities if d > 5)
    above_six = sum(1 for d in densities if d > 6)
    if hard < MIN_HARD or above_five < MIN_ABOVE_FIVE or above_six < MIN_ABOVE_SIX:
        report.fail(f"library: {hard} Hard charts, {above_five} above 5 and {above_six} above 6 tiles per second; "
                    f"needs {MIN_HARD}, {MIN_ABOVE_FIVE} and {MIN_ABOVE_SIX}")
    if not songs:
        return
    for row in songs:
        if row["Level"] == 1 and (row["DIFFICULTY"] != 0 or row["UNLOCKTYPE"] != -1):
            report.fail(f"SongSheet id {row['ID']}: a level-one song must be Easy and free")
    for low in songs:
        for high in songs:
            if low["DIFFICULTY"] < high["DIFFICULTY"] and low["Level"] > high["Level"]:
                report.fail(f"SongSheet: {low['Songjsonname']} ({DIFFICULTY_NAMES[low['DIFFICULTY']]}) opens at "
                            f"level {low['Level']}, after {high['Songjsonname']} "
                            f"({DIFFICULTY_NAMES[high['DIFFICULTY']]}) at level {high['Level']}")
                return
    top = max(row["Level"] for row in songs)
    opened = {row["Level"] for row in songs}
    missing = [level for level in range(1, top + 1) if level not in opened]
    if missing:
        report.fail(f"SongSheet: levels {missing} open no song")
    if max_level is not None and top > max_level:
        report.fail(f"SongSheet: songs open at level {top}, above the highest level {max_level}")


def check_texts(texts, song_count, tile_count, report):
    keys = [row["Key"] for row in texts]
    for key in sorted({key for key in keys if keys.count(key) > 1}):
        report.fail(f"LocalizingSheet: key {key} appears more than once")
    by_key = {row["Key"]: row for row in texts}
    for row in texts:
        for language in LANGUAGES:
            if not row[language].strip():
                report.fail(f"LocalizingSheet {row['Key']}: {language} is empty")
        holders = {language: sorted(PLACEHOLDER.findall(row[language])) for language in LANGUAGES}
        if len({tuple(found) for found in holders.values()}) != 1:
            report.fail(f"LocalizingSheet {row['Key']}: placeholders differ between languages {holders}")
    required = REQUIRED_KEYS + [f"Song_Info_{i}" for i in range(song_count)]
    required += [f"Tile_Name_{i}" for i in range(tile_count)]
    for key in required:
        if key not in by_key:
            report.fail(f"LocalizingSheet: key {key} is missing")
    for i in range(song_count):
        row = by_key.get(f"Song_Info_{i}")
        if row:
            for language in LANGUAGES:
                if row[language].count("-") != 1:
                    report.fail(f"LocalizingSheet Song_Info_{i}: {language} needs exactly one '-'")
    for key in ("Tile_Start_Best_Score", "Popup_Ask_Add_Custom_Tile_Slot"):
        if key in by_key and "{0}" not in by_key[key]["En"]:
            report.fail(f"LocalizingSheet {key}: the game fills in {{0}}, which the text lacks")


def check_config(content, report):
    try:
        with open(os.path.join(content, "config.json.android"), encoding="utf-8") as file:
            config = json.load(file)
    except (OSError, ValueError) as error:
        report.fail(f"config.json.android: cannot read: {error}")
        return None
    version = version_number(config.get("AppVersion", "")) if isinstance(config, dict) else None
    if version is None:
        report.fail("config.json.android: AppVersion is not major.minor.patch")
    return version


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content")
    report = Report()
    app_version = check_config(content, report)
    songs = load_table(content, "SongSheet", report)
    tiles = load_table(content, "TileSheet", report)
    check_songs(content, songs, app_version, report)
    measured = check_charts(content, songs, report)
    check_melodies(songs, measured, read_melody_table(MELODY_TABLE, report), report)
    levels = load_table(content, "LevelSheet", report)
    check_library(songs, measured, len(levels) - 1 if levels else None, report)
    check_levels(levels, report)
    check_spins(load_table(content, "LobbySpinSheet", report), report)
    check_tiles(content, tiles, report)
    check_texts(load_table(content, "LocalizingSheet", report), len(songs), len(tiles), report)
    for problem in report.problems:
        print(problem)
    for row in songs:
        if row["ID"] in measured:
            chart, density = measured[row["ID"]]
            print(f"{row['ID']:3} {row['Songjsonname']:40} {DIFFICULTY_NAMES[row['DIFFICULTY']]:6} "
                  f"{density:5.2f} tiles/s {chart.slow_seconds():6.1f} s  level {row['Level']}")
    if report.problems:
        print(f"{len(report.problems)} problem(s)")
        return 1
    print("content OK")
    return 0


if __name__ == "__main__":
    sys.exit(main())
