#!/usr/bin/env python3
"""Turns compact melody descriptions (tools/chartgen/songs/*.song) into song charts (content/JSON).

A description is a small text file:

    name: Minuet in G            song name written into the chart header
    file: 01-Minuet in G.json    output file name
    slow: 100,4                  header pairs: base tempo and step of each mode
    fast: 130,5
    beat: 0.5                    chart time units per beat (one unit is four board rows)
    meter: 3                     beats per bar, checked at every "|" (optional)

    [A]                          a section of melody, any number of lines
    | D5 G4:0.5 A4 B4 C5 | ...

    play: A A > B B              the sections in playing order; "A+12" plays A an octave up

The left hand can be written as chord symbols instead of notes, one bar per "|" (several symbols in a
bar share it equally; "." keeps the chord going), played in a pattern chosen by "left:" (for the
whole song, or inside a section for that section):

    chords: | G | C D7 | Em . | G/B |
    left: block                  bass and chord on the first beat, the chord on the other beats
          waltz                  bass on the first beat, the chord on the others
          broken                 eighths: bass, fifth, third, fifth (Alberti)
          arpeggio               eighths rising through the chord from the bass
          stride                 bass on beats 1 and 3, chord on 2 and 4
          hold                   bass and chord where the chord changes
          upper                  the chord alone where it changes (over a bass written as notes)

Chord symbols: a root (C, F#, Bb), then nothing (major), m, 7, m7, maj7, dim, aug or sus4, then
an optional /bass. The left hand sounds from the tile at or before each of its notes, and is kept
below the melody note of that tile.

Melody tokens, separated by blanks:

    |               bar line
    >               speed-up marker at the current time
    r  r:2          rest (of the current or the given number of beats)
    G4:1            one tile with one note; ":beats" sets the length, which carries on to later notes
    G3+D5           notes sounding together (a bass note under the melody, a chord)
    E5:0.5,D#5      notes played one after another from the same tile (a pair, a run)
    G4,r,B4         "r" inside a tile is a silent step
    =G3+D5          a double tile (two tiles two lanes apart; the notes are dealt out between them)
    ^G3+D5          a big tile (two lanes wide)
    G4:2~           a long tile, held for its whole length

Tiles without "~" are short (one row). The generator checks every chart it writes: note names
(A0..C8 spelled with sharps; octave 0 is reserved for markers), bar lengths, at least one row between
tiles, long tiles ending before the next tile, and it prints an estimate of the slow-mode play time.

    chartgen.py [--out DIR] [--check] SONG...

--check compares the charts that would be written with the files already in DIR and fails on any
difference, so a stale chart is noticed.
"""

import argparse
import os
import re
import sys
from fractions import Fraction

from lefthand import PATTERNS, add_left_hand, left_hand_events
from notes import ChartError, midi_number, note_name

ROW = Fraction(1, 4)  # chart time of one board row

def parse_beats(text, where):
    try:
        value = Fraction(text)
    except (ValueError, ZeroDivisionError):
        raise ChartError(f"{where}: '{text}' is not a number of beats") from None
    if value <= 0:
        raise ChartError(f"{where}: a length must be positive, not {text}")
    return value


class Tile:
    def __init__(self, kind, start, beats, long, steps, where):
        self.kind = kind  # "single", "double", "big"
        self.start = start  # in beats
        self.beats = beats
        self.long = long
        self.steps = steps  # list of (offset in beats, [midi numbers], beats)
        self.where = where


class Section:
    def __init__(self, name):
        self.name = name
        self.tokens = []  # (token, where)
        self.chords = []  # one list of chord symbols per bar, with the line they came from
        self.left = None


def parse_song(path):
    song = {"path": path, "sections": {}, "play": None, "meter": None}
    current = None
    with open(path, encoding="utf-8") as handle:
        for number, raw in enumerate(handle, 1):
            # "#" is also the sharp sign, so only a "#" at the start of a line or after a blank starts
            # a comment.
            if raw.lstrip().startswith("#"):
                continue
            line = re.sub(r"\s#(\s.*)?$", "", raw.rstrip("\n")).strip()
            where = f"{os.path.basename(path)}:{number}"
            if not line:
                continue
            section = re.match(r"^\[(\w+)\]$", line)
            if section:
                current = Section(section.group(1))
                if current.name in song["sections"]:
                    raise ChartError(f"{where}: section [{current.name}] defined twice")
                song["sections"][current.name] = current
                continue
            field = re.match(r"^(name|file|slow|fast|beat|meter|left|play):\s*(.*)$", line)
            if field and (current is None or field.group(1) == "play"):
                key, value = field.group(1), field.group(2).strip()
                song[key] = value
                song[key + "_where"] = where
                if key == "play":
                    current = None
                continue
            if current is None:
                raise ChartError(f"{where}: melody outside a [section]")
            chords = re.match(r"^chords:\s*(.*)$", line)
            if chords:
                bars = [bar.split() for bar in chords.group(1).split("|")]
                current.chords += [(bar, where) for bar in bars if bar]
                continue
            left = re.match(r"^left:\s*(\w+)$", line)
            if left:
                current.left = left.group(1)
                continue
            for token in line.split():
                current.tokens.append((token, where))
    for key in ("name", "file", "slow", "fast", "beat", "play"):
        if not song.get(key):
            raise ChartError(f"{path}: missing '{key}:' line")
    for key in ("slow", "fast"):
        if not re.match(r"^\d+,\d+$", song[key]):
            raise ChartError(f"{song[key + '_where']}: {key} must be two integers like 110,4")
    song["beat"] = parse_beats(song["beat"], song["beat_where"])
    song["meter"] = parse_beats(song["meter"], song["meter_where"]) if song.get("meter") else None
    return song


def parse_tile(token, start, default, transpose, where):
    kind = "single"
    if token[0] in "=^":
        kind = "double" if token[0] == "=" else "big"
        token = token[1:]
    long = token.endswith("~")
    if long:
        token = token[:-1]
    if not token:
        raise ChartError(f"{where}: empty tile")
    steps = []
    offset = Fraction(0)
    for element in token.split(","):
        notes_text, _, beats_text = element.partition(":")
        if beats_text:
            default = parse_beats(beats_text, where)
        if notes_text == "r":
            notes = []
        else:
            notes = [midi_number(n, where) + transpose for n in notes_text.split("+")]
            for n in notes:
                note_name(n, where)
        steps.append((offset, notes, default))
        offset += default
    if not any(notes for _, notes, _ in steps):
        raise ChartError(f"{where}: a tile needs at least one note")
    return Tile(kind, start, offset, long, steps, where), default


def build(song):
    """Lays the sections out in time: returns the tiles and the speed-up times (in beats)."""
    tiles, speedups, left = [], [], []
    time = Fraction(0)
    meter = song["meter"]
    for item in song["play"].split():
        if item == ">":
            speedups.append(time)
            continue
        match = re.match(r"^(\w+)([+-]\d+)?$", item)
        if not match or match.group(1) not in song["sections"]:
            raise ChartError(f"{song['play_where']}: unknown section '{item}'")
        section = song["sections"][match.group(1)]
        transpose = int(match.group(2) or 0)
        bar_start = None
        bar_lines = []
        default = Fraction(1)  # every section starts with one-beat notes
        for token, where in section.tokens:
            if token == "|":
                # A bar line that ends one line and starts the next counts once.
                if bar_start == time:
                    continue
                if bar_start is not None and meter is not None and time - bar_start != meter:
                    raise ChartError(f"{where}: bar of {time - bar_start} beats in [{section.name}], expected {meter}")
                bar_start = time
                bar_lines.append(time)
            elif token == ">":
                speedups.append(time)
            elif token == "r" or token.startswith("r:"):
                if token.startswith("r:"):
                    default = parse_beats(token[2:], where)
                time += default
            else:
                tile, default = parse_tile(token, time, default, transpose, where)
                tiles.append(tile)
                time += tile.beats
        if section.chords:
            pattern = section.left or song.get("left") or "block"
            if pattern not in PATTERNS:
                raise ChartError(f"{section.chords[0][1]}: unknown left-hand pattern '{pattern}'")
            if len(section.chords) > len(bar_lines) - 1:
                raise ChartError(f"{section.chords[0][1]}: {len(section.chords)} bars of chords for "
                                 f"{max(len(bar_lines) - 1, 0)} bars of melody in [{section.name}]")
            for index, (symbols, where) in enumerate(section.chords):
                start, end = bar_lines[index], bar_lines[index + 1]
                for event in left_hand_events(pattern, start, end - start, symbols, where):
                    left.append(event + (transpose, where))
    add_left_hand(tiles, left)
    return tiles, speedups


def fmt(value):
    """A chart number: an exact decimal without a trailing .0."""
    number = float(value)
    if Fraction(number) != value:
        raise ChartError(f"time {value} has no exact binary value")
    return str(int(number)) if number == int(number) else repr(number)


def check_and_emit(song, tiles, speedups):
    beat = song["beat"]
    entries = []
    previous_end_row = None
    previous_row = None
    previous_where = None
    pending_speedups = sorted(speedups)
    if pending_speedups != speedups:
        raise ChartError(f"{song['path']}: speed-up markers are out of order")
    marker_names = {"double": "D0", "big": "F0"}
    for tile in tiles:
        time = tile.start * beat
        if (time / ROW).denominator != 1:
            raise ChartError(f"{tile.where}: tile at chart time {float(time)} is not on a board row")
        row = int(time / ROW) + 3
        if previous_row is not None and row <= previous_row:
            raise ChartError(f"{tile.where}: tile on row {row} is not after the tile on row {previous_row} "
                             f"({previous_where})")
        if previous_end_row is not None and row < previous_end_row:
            raise ChartError(f"{tile.where}: tile on row {row} starts inside the long tile before it "
                             f"({previous_where}, held until row {previous_end_row})")
        duration = tile.beats * beat if tile.long else ROW
        if tile.long and int(duration * 4) < 2:
            raise ChartError(f"{tile.where}: a long tile must last at least two rows")
        if tile.long and (duration / ROW).denominator != 1:
            raise ChartError(f"{tile.where}: long tile length is not a whole number of rows")
        while pending_speedups and pending_speedups[0] * beat <= time:
            speed_time = pending_speedups.pop(0) * beat
            entries.append(("C-1", speed_time, ROW))
        if tile.kind == "single":
            marker = "E0" if tile.long else "C0"
        else:
            marker = marker_names[tile.kind]
        entries.append((marker, time, duration))
        for offset, notes, beats in tile.steps:
            for number in notes:
                entries.append((note_name(number, tile.where), time + offset * beat, beats * beat))
        previous_row = row
        previous_end_row = row + int(duration / ROW) if tile.long else row + 1
        previous_where = tile.where
    for speed_time in pending_speedups:
        entries.append(("C-1", speed_time * beat, ROW))
    return entries


def chart_text(song, entries):
    header = '{"name": %s, "slow": "%s", "fast": "%s"}' % (json_string(song["name"]), song["slow"], song["fast"])
    lines = ['{"name": "%s", "time": %s, "duration": %s}' % (name, fmt(time), fmt(duration))
             for name, time, duration in entries]
    notes = ",\n".join(lines)
    return ('{\n"header": %s,\n"tracks": [\n{"name": "Conductor", "notes": []},\n'
            '{"name": "Piano", "notes": [\n%s\n]}\n]\n}\n') % (header, notes)


def json_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def play_seconds(song, entries):
    """Slow-mode play time: the board eases toward the goal tempo (half the gap per second) and every
    press at or past the next speed-up row raises the goal by the tempo step."""
    base, step = (int(x) for x in song["slow"].split(","))
    bpm, ppq = base + 10, step + 2
    markers = [(int(t / ROW) + 3, int(d / ROW)) for n, t, d in entries if n in ("C0", "E0", "D0", "F0")]
    speed_rows = [int(t / ROW) + 3 for n, t, d in entries if n.endswith("-1")]
    end_row = max(row + max(length, 1) for row, length in markers)
    goal, current, scrolled, seconds, next_speedup = float(bpm), 0.0, 0.0, 0.0, 0
    dt = 0.02
    while scrolled < end_row:
        k = 0.5 if goal >= 100 else 0.666
        current += (goal - current) * min(max(dt * k, 0.0), 1.0)
        scrolled += dt * 4 * current / 120
        seconds += dt
        if next_speedup < len(speed_rows) and scrolled >= speed_rows[next_speedup]:
            goal += ppq
            next_speedup += 1
    return seconds, goal


def summary(song, entries):
    kinds = {}
    for name, _, duration in entries:
        if name in ("C0", "E0", "D0", "F0"):
            long = int(duration * 4) >= 2
            key = {"C0": "single", "E0": "single", "D0": "double", "F0": "big"}[name] + ("-long" if long else "")
            kinds[key] = kinds.get(key, 0) + 1
    speedups = sum(1 for name, _, _ in entries if name.endswith("-1"))
    seconds, final = play_seconds(song, entries)
    counts = ", ".join(f"{k} {kinds[k]}" for k in sorted(kinds))
    return f"{song['file']}: {counts}; speed-ups {speedups}; slow play about {seconds:.0f} s (tempo up to {final:.0f})"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("songs", nargs="+", help="melody descriptions (.song)")
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "..", "content", "JSON"))
    parser.add_argument("--check", action="store_true", help="fail if a written chart differs")
    args = parser.parse_args()
    stale = []
    try:
        for path in args.songs:
            song = parse_song(path)
            tiles, speedups = build(song)
            entries = check_and_emit(song, tiles, speedups)
            text = chart_text(song, entries)
            target = os.path.join(args.out, song["file"])
            if args.check:
                try:
                    with open(target, encoding="utf-8") as handle:
                        if handle.read() != text:
                            stale.append(target)
                except OSError:
                    stale.append(target)
            else:
                with open(target, "w", encoding="utf-8") as handle:
                    handle.write(text)
            print(summary(song, entries))
    except ChartError as error:
        print(f"chartgen: {error}", file=sys.stderr)
        return 2
    if stale:
        print("chartgen: out of date: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
