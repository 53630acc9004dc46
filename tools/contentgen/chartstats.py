"""Reads a shipped chart the way the game does and measures what the song tables depend on.

A chart's tiles are its tile markers (C0, E0, D0, F0); the notes after a marker belong to its tile.
The slow-mode play time follows the board model of tools/chartgen (the board eases toward the goal
tempo and every speed-up raises the goal), so the density here is the figure the generator prints.
"""

import json
import os
import re
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "chartgen"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))  # tools/, for common
from chartgen import play_seconds  # noqa: E402
from common.notes import note_name, note_number  # noqa: E402,F401  (check_content takes note_name here)

MARKERS = {"C0": "single", "E0": "single", "D0": "double", "F0": "big"}
MIDDLE_C = 60

# Difficulty from the slow run's tiles per second: below 1.6 is Easy, below 2.6 Normal, else Hard.
EASY, NORMAL, HARD = 0, 1, 2
NORMAL_FROM, HARD_FROM = 1.6, 2.6


class ChartProblem(Exception):
    pass


def midi(name):
    """A played note's number; None for anything else, octave 0 (the markers) and octave 9 included."""
    number = note_number(name)
    return number if number is not None and name[-1] in "12345678" else None


def row_of(time):
    # The game rounds time x 4 in single precision, an exact half to the even row.
    scaled = struct.unpack("f", struct.pack("f", time * 4))[0]
    return round(scaled) + 3


class Tile:
    def __init__(self, kind, time, duration):
        self.kind = kind
        self.time = time
        self.duration = duration
        self.row = row_of(time)
        self.long = int(struct.unpack("f", struct.pack("f", duration * 4))[0]) >= 2
        self.rows = round(duration * 4) if self.long else 1
        self.notes = []  # (midi number, delay)

    def top(self):
        """The highest note sounding as the tile is pressed."""
        return max(n for n, delay in self.notes if delay == 0) if any(d == 0 for _, d in self.notes) else None


class Chart:
    def __init__(self, path):
        try:
            with open(path, encoding="utf-8") as handle:
                document = json.load(handle)
            header = document["header"]
            self.name = header["name"]
            self.slow = header["slow"]
            if not re.match(r"^\d+,\d+$", self.slow) or not re.match(r"^\d+,\d+$", header["fast"]):
                raise ChartProblem("tempo pairs must be two integers")
            entries = document["tracks"][-1]["notes"] if document["tracks"] else []
            self.entries = [(e["name"], float(e["time"]), float(e["duration"])) for e in entries]
        except (OSError, ValueError, KeyError, TypeError, IndexError) as error:
            raise ChartProblem(f"does not parse: {error}") from None
        self.tiles = []
        self.speedups = 0
        for name, time, duration in self.entries:
            if name.endswith("-1"):
                self.speedups += 1
            elif name in MARKERS:
                self.tiles.append(Tile(MARKERS[name], time, duration))
            elif name.endswith("0"):
                raise ChartProblem(f"entry '{name}' at {time} is neither a tile marker nor a note")
            else:
                number = midi(name)
                if number is None:
                    raise ChartProblem(f"'{name}' at {time} is not a note name")
                if not self.tiles:
                    raise ChartProblem(f"note {name} at {time} comes before the first tile")
                self.tiles[-1].notes.append((number, time - self.tiles[-1].time))
        if not self.tiles:
            raise ChartProblem("has no tiles")
        previous = None
        for tile in self.tiles:
            if not tile.notes:
                raise ChartProblem(f"the tile on row {tile.row} has no notes")
            if tile.top() is None:
                raise ChartProblem(f"the tile on row {tile.row} sounds nothing when it is pressed")
            if previous is not None and tile.row < previous.row + previous.rows:
                raise ChartProblem(f"the tile on row {tile.row} overlaps the tile on row {previous.row}")
            previous = tile

    def slow_seconds(self):
        return play_seconds({"slow": self.slow}, self.entries)[0]

    def tiles_per_second(self):
        return len(self.tiles) / self.slow_seconds()

    def bass_share(self):
        """Share of tiles that sound a note below middle C: the left hand's part."""
        return sum(1 for t in self.tiles if any(n < MIDDLE_C for n, _ in t.notes)) / len(self.tiles)

    def melody_share(self):
        """Share of tiles pressed on a note from middle C up: the melody's part."""
        return sum(1 for t in self.tiles if t.top() >= MIDDLE_C) / len(self.tiles)

    def tops(self):
        return [t.top() for t in self.tiles]


def difficulty_for(tiles_per_second):
    if tiles_per_second < NORMAL_FROM:
        return EASY
    return NORMAL if tiles_per_second < HARD_FROM else HARD

