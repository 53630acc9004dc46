"""Note names as charts spell them ("C4", "F#5": sharps only, one octave digit) and MIDI numbers."""
import re

NOTE_RE = re.compile(r"^([A-G])(#?)(\d)$")
SEMITONE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
SHARP_NAMES = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]


def note_number(name):
    """The MIDI number of a note name, or None when it is none (E# and B# are not spelled)."""
    match = NOTE_RE.match(name)
    if not match or (match.group(2) and match.group(1) in "EB"):
        return None
    return 12 * (int(match.group(3)) + 1) + SEMITONE[match.group(1)] + (1 if match.group(2) else 0)


def note_name(number):
    """The name of a MIDI number: 60 is "C4"."""
    return f"{SHARP_NAMES[number % 12]}{number // 12 - 1}"
