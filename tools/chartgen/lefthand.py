"""The left hand written as chord symbols: voicing and patterns (see chartgen.py for the notation)."""

import bisect
import re
from fractions import Fraction

from notes import SEMITONE, ChartError, note_name

CHORD_RE = re.compile(r"^([A-G])([#b]?)(m7|maj7|m|7|dim|aug|sus4)?(?:/([A-G])([#b]?))?$")
QUALITIES = {None: (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10),
             "maj7": (0, 4, 7, 11), "dim": (0, 3, 6), "aug": (0, 4, 8), "sus4": (0, 5, 7)}
PATTERNS = ("block", "waltz", "broken", "arpeggio", "stride", "hold", "upper")


def pitch_class(letter, accidental):
    return (SEMITONE[letter] + {"#": 1, "b": -1, "": 0}[accidental]) % 12


def parse_chord(symbol, where):
    match = CHORD_RE.match(symbol)
    if not match:
        raise ChartError(f"{where}: '{symbol}' is not a chord symbol such as C, F#m, G7 or C/E")
    root = pitch_class(match.group(1), match.group(2))
    tones = [(root + step) % 12 for step in QUALITIES[match.group(3)]]
    bass = pitch_class(match.group(4), match.group(5)) if match.group(4) else root
    return bass, tones


def voice(bass_class, tones, transpose, ceiling):
    """The bass between E2 and D#3 and the chord tones between G3 and F#4, moved down an octave while
    they would reach the melody (below `ceiling`)."""
    bass = 40 + (bass_class - 40) % 12 + transpose
    upper = sorted(55 + (t - 55) % 12 + transpose for t in tones)
    while upper and upper[-1] >= ceiling - 1 and upper[0] - 12 > bass:
        upper = [u - 12 if u >= ceiling - 1 else u for u in upper]
        upper = sorted(set(upper))
    upper = [u for u in upper if u < ceiling - 1 and u > bass]
    # Two tones over the bass, the root left to the bass when there is a choice: a full chord under every
    # melody note would sum the voices close to full scale.
    if len(upper) > 2:
        upper = ([u for u in upper if u % 12 != bass % 12] or upper)[-2:]
    return bass, upper


def left_hand_events(pattern, bar_start, bar_beats, symbols, where):
    """(time in beats, role, chord) for one bar: role is "bass", "chord" or an index into the chord."""
    events = []
    share = bar_beats / len(symbols)
    previous = None
    for index, symbol in enumerate(symbols):
        start = bar_start + share * index
        if symbol == ".":
            if previous is None:
                raise ChartError(f"{where}: '.' with no chord before it in the bar")
            continue
        chord = parse_chord(symbol, where)
        previous = chord
        length = share
        # A chord held over "." symbols lasts until the next real one.
        for follower in symbols[index + 1:]:
            if follower != ".":
                break
            length += share
        if pattern in ("hold", "upper"):
            events.append((start, "both" if pattern == "hold" else "chord", chord))
            continue
        step = Fraction(1, 2) if pattern in ("broken", "arpeggio") else Fraction(1)
        count = int(length / step)
        for k in range(count):
            time = start + k * step
            on_beat_one = (time - bar_start) == 0 or k == 0
            if pattern == "block":
                role = "both" if on_beat_one else "chord"
            elif pattern == "waltz":
                role = "bass" if on_beat_one else "chord"
            elif pattern == "stride":
                role = "bass" if (time - bar_start) % 2 == 0 else "chord"
            elif pattern == "broken":
                role = ("bass", 2, 1, 2)[k % 4]
            else:
                role = ("bass", 0, 1, 2, 3, 2, 1, 0)[k % 8]
            events.append((time, role, chord))
    return events


def add_left_hand(tiles, events):
    """Each left-hand event sounds from the tile at or before it, below that tile's melody."""
    starts = [tile.start for tile in tiles]
    ceilings = []
    for tile in tiles:
        upper = [n for _, notes, _ in tile.steps for n in notes if n >= 55]
        ceilings.append(min(upper) if upper else 67)
    for time, role, (bass_class, tones), transpose, where in events:
        index = bisect.bisect_right(starts, time) - 1
        if index < 0:
            raise ChartError(f"{where}: left-hand chord before the first tile")
        tile = tiles[index]
        bass, upper = voice(bass_class, tones, transpose, ceilings[index])
        if role == "bass":
            notes = [bass]
        elif role == "chord":
            notes = upper
        elif role == "both":
            notes = [bass] + upper
        else:
            notes = [upper[min(role, len(upper) - 1)]] if upper else []
        if not notes:
            continue
        beats = Fraction(1, 2) if isinstance(role, int) else Fraction(1)
        for n in notes:
            note_name(n, where)
        tile.steps.append((time - tile.start, notes, beats))
