"""Note names and numbers as charts spell them, shared by the chart generator's parts."""

import re

NOTE_RE = re.compile(r"^([A-G])(#?)(\d)$")
SEMITONE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
SHARP_NAMES = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]
LOWEST = 21  # A0
HIGHEST = 108  # C8


class ChartError(Exception):
    pass


def midi_number(name, where):
    match = NOTE_RE.match(name)
    if not match:
        raise ChartError(f"{where}: '{name}' is not a note name such as C4 or F#5")
    letter, sharp, octave = match.group(1), match.group(2), int(match.group(3))
    if sharp and letter in "EB":
        raise ChartError(f"{where}: '{name}' must be spelled without E# or B#")
    number = 12 * (octave + 1) + SEMITONE[letter] + (1 if sharp else 0)
    return number


def note_name(number, where):
    if number < LOWEST or number > HIGHEST:
        raise ChartError(f"{where}: note {number} lies outside the piano range A0..C8")
    name = f"{SHARP_NAMES[number % 12]}{number // 12 - 1}"
    if name.endswith("0"):
        # Names ending in 0 are tile markers in the chart format; octave 0 cannot carry notes.
        raise ChartError(f"{where}: '{name}' is in octave 0, which charts reserve for markers")
    return name
