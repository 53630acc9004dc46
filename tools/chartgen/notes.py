"""Note names and numbers as charts spell them, with the chart generator's errors for the ones a
chart cannot hold."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))  # tools/, for common
from common import notes  # noqa: E402
from common.notes import SEMITONE  # noqa: E402,F401  (the left hand's patterns read it from here)

LOWEST = 21  # A0
HIGHEST = 108  # C8


class ChartError(Exception):
    pass


def midi_number(name, where):
    if not notes.NOTE_RE.match(name):
        raise ChartError(f"{where}: '{name}' is not a note name such as C4 or F#5")
    number = notes.note_number(name)
    if number is None:
        raise ChartError(f"{where}: '{name}' must be spelled without E# or B#")
    return number


def note_name(number, where):
    if number < LOWEST or number > HIGHEST:
        raise ChartError(f"{where}: note {number} lies outside the piano range A0..C8")
    name = notes.note_name(number)
    if name.endswith("0"):
        # Names ending in 0 are tile markers in the chart format; octave 0 cannot carry notes.
        raise ChartError(f"{where}: '{name}' is in octave 0, which charts reserve for markers")
    return name
