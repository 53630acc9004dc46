#!/usr/bin/env python3
"""Synthesises the game's interface sounds and writes them as WAV files.

Every sound is built from a few sine partials, plucks and filtered noise, shaped with short attacks and
exponential decays, then levelled: no sound peaks above -6 dBFS (a forte piano note) and the loudness of
each stays modest. The output is deterministic, so regenerating gives the same files.

Usage: sfxgen.py [OUTPUT_DIR]   (default: content/Sound next to this tool's repository root)
"""

import math
import os
import random
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))  # tools/, for common
from common.notes import note_number  # noqa: E402

RATE = 44100
TAU = 2.0 * math.pi


def note(name):
    """Frequency of a note name such as 'C5' or 'F#6'."""
    return 440.0 * 2.0 ** ((note_number(name) - 69) / 12.0)


class Track:
    """A stereo buffer that sounds are mixed into."""

    def __init__(self, seconds):
        self.n = int(seconds * RATE)
        self.left = [0.0] * self.n
        self.right = [0.0] * self.n

    def add(self, mono, start=0.0, gain=1.0, pan=0.0):
        # Equal-power pan, -1 left to +1 right.
        angle = (pan + 1.0) * math.pi / 4.0
        gl, gr = math.cos(angle) * math.sqrt(2.0) * gain, math.sin(angle) * math.sqrt(2.0) * gain
        at = int(start * RATE)
        for i, v in enumerate(mono):
            j = at + i
            if j >= self.n:
                break
            self.left[j] += v * gl
            self.right[j] += v * gr


def envelope(i, attack, decay, hold=0):
    """Linear rise over `attack` samples, then exponential decay with time constant `decay` samples."""
    if i < attack:
        return (i + 1) / attack
    if i < attack + hold:
        return 1.0
    return math.exp(-(i - attack - hold) / decay)


def taper(out, seconds=0.012):
    """Fades the last few milliseconds, so a tone cut short does not click."""
    n = min(len(out), int(seconds * RATE))
    for i in range(n):
        out[len(out) - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / n)
    return out


def bell(freq, seconds, decay=0.35, attack=0.002, bright=1.0):
    """A struck bell or chime: slightly inharmonic partials, the high ones dying first."""
    partials = [(1.0, 1.0, 1.0), (2.0, 0.35 * bright, 0.6), (2.76, 0.22 * bright, 0.4), (5.4, 0.08 * bright, 0.2)]
    n = int(seconds * RATE)
    out = [0.0] * n
    a = max(1, int(attack * RATE))
    for ratio, amp, life in partials:
        f = freq * ratio
        if f > 16000:
            continue
        w = TAU * f / RATE
        d = decay * life * RATE
        for i in range(n):
            out[i] += amp * envelope(i, a, d) * math.sin(w * i)
    return taper(out)


def pluck(freq, seconds, decay=0.12, attack=0.003, harmonics=4):
    """A soft plucked tone: harmonic partials with a quick decay."""
    n = int(seconds * RATE)
    out = [0.0] * n
    a = max(1, int(attack * RATE))
    for h in range(1, harmonics + 1):
        f = freq * h
        if f > 16000:
            break
        w = TAU * f / RATE
        amp = 1.0 / (h * h)
        d = decay * RATE / h
        for i in range(n):
            out[i] += amp * envelope(i, a, d) * math.sin(w * i)
    return taper(out)


def glide(f0, f1, seconds, attack=0.01, release=0.08, shape=1.0):
    """A sine that slides from f0 to f1 (exponentially), fading in and out."""
    n = int(seconds * RATE)
    out = [0.0] * n
    phase = 0.0
    a, r = int(attack * RATE), int(release * RATE)
    for i in range(n):
        x = i / n
        f = f0 * (f1 / f0) ** (x ** shape)
        phase += TAU * f / RATE
        g = min(1.0, (i + 1) / max(1, a), (n - i) / max(1, r))
        out[i] = g * (math.sin(phase) + 0.2 * math.sin(2 * phase))
    return out


def noise(seconds, seed, low_hz=800.0, high_hz=None, attack=0.005, decay=0.05, sweep_to=None):
    """Filtered noise: a one-pole low-pass whose corner may sweep, minus a slower one (a band-pass)."""
    rng = random.Random(seed)
    n = int(seconds * RATE)
    out = [0.0] * n
    lp = lp2 = 0.0
    a = max(1, int(attack * RATE))
    d = decay * RATE
    for i in range(n):
        corner = low_hz if sweep_to is None else low_hz * (sweep_to / low_hz) ** (i / n)
        c = min(0.9, TAU * corner / RATE)
        lp += c * (rng.uniform(-1, 1) - lp)
        v = lp
        if high_hz:
            c2 = min(0.9, TAU * high_hz / RATE)
            lp2 += c2 * (lp - lp2)
            v = lp - lp2
        out[i] = v * envelope(i, a, d)
    return taper(out, 0.004)


def sparkle(track, start, seconds, seed, base="C7", count=6, gain=0.12):
    """A scatter of tiny high chimes across the stereo field."""
    rng = random.Random(seed)
    pitches = [note(base) * r for r in (1.0, 1.25, 1.5, 2.0)]
    for k in range(count):
        t = start + seconds * k / count + rng.uniform(0, seconds / count * 0.5)
        track.add(bell(rng.choice(pitches), 0.25, decay=0.06, bright=0.4), t, gain * rng.uniform(0.6, 1.0),
                  rng.uniform(-0.7, 0.7))


# The sounds. Each returns a Track; levels within a sound are relative, the whole is levelled afterwards.

def sfx_button():
    t = Track(0.16)
    t.add(pluck(note("E6"), 0.16, decay=0.03, attack=0.002, harmonics=2), 0, 1.0)
    t.add(bell(note("B6"), 0.12, decay=0.02, bright=0.3), 0.004, 0.3)
    return t, -14.0


def sfx_game_start():
    t = Track(1.1)
    for k, name in enumerate(["C5", "E5", "G5", "C6"]):
        t.add(pluck(note(name), 0.7, decay=0.18), k * 0.07, 0.8, -0.3 + 0.2 * k)
        t.add(bell(note(name) * 2, 0.6, decay=0.15, bright=0.5), k * 0.07, 0.25, 0.3 - 0.2 * k)
    t.add(bell(note("C6"), 0.8, decay=0.3), 0.28, 0.6)
    sparkle(t, 0.3, 0.4, seed=11)
    return t, -8.0


def sfx_ingame_start():
    t = Track(0.6)
    t.add(noise(0.3, seed=3, low_hz=600, high_hz=200, attack=0.08, decay=0.06, sweep_to=5000), 0, 0.5)
    t.add(bell(note("G5"), 0.4, decay=0.12), 0.05, 0.6, -0.2)
    t.add(bell(note("C6"), 0.5, decay=0.18), 0.13, 0.8, 0.2)
    return t, -9.0


def sfx_game_over():
    t = Track(1.5)
    for k, (name, length) in enumerate([("E4", 0.45), ("C4", 0.45), ("A3", 1.0)]):
        start = k * 0.25
        tone = pluck(note(name), length, decay=0.35 if k == 2 else 0.2, attack=0.01, harmonics=3)
        t.add(tone, start, 0.9, -0.15 * (k - 1))
        # A touch of detune makes the last note droop.
        t.add(pluck(note(name) * 0.994, length, decay=0.3, attack=0.02, harmonics=2), start + 0.01, 0.4)
    t.add(glide(note("A3"), note("A3") * 0.94, 0.8, attack=0.05, release=0.4), 0.55, 0.25)
    return t, -8.0


def sfx_game_revive():
    t = Track(1.3)
    t.add(glide(300, 1200, 0.45, attack=0.03, release=0.05, shape=0.7), 0, 0.45)
    t.add(noise(0.45, seed=5, low_hz=400, high_hz=150, attack=0.1, decay=0.2, sweep_to=6000), 0, 0.3)
    for name, pan in (("C5", -0.4), ("E5", 0.0), ("G5", 0.4), ("C6", 0.0)):
        t.add(bell(note(name), 0.85, decay=0.3, bright=0.6), 0.42, 0.45, pan)
    sparkle(t, 0.45, 0.5, seed=21, count=8)
    return t, -8.0


def result_star(level):
    t = Track(0.9)
    base = ["E6", "G6", "C7"][level - 1]
    t.add(bell(note(base), 0.9, decay=0.28), 0, 0.9)
    t.add(bell(note(base) / 2, 0.7, decay=0.18, bright=0.3), 0, 0.35)
    sparkle(t, 0.04, 0.3 + 0.1 * level, seed=30 + level, base="C7", count=2 + 2 * level, gain=0.1)
    return t, -10.0 + level


def sfx_jewel():
    t = Track(0.3)
    t.add(bell(note("C7"), 0.3, decay=0.06, bright=0.5), 0, 0.8, -0.2)
    t.add(bell(note("G7"), 0.25, decay=0.04, bright=0.3), 0.03, 0.5, 0.2)
    return t, -13.0


def sfx_level_up_and_item_get():
    t = Track(1.8)
    for k, name in enumerate(["C5", "E5", "G5", "C6", "E6"]):
        t.add(pluck(note(name), 0.5, decay=0.12), k * 0.06, 0.6, -0.4 + 0.2 * k)
    for name, pan in (("C5", -0.5), ("G5", 0.5), ("C6", -0.2), ("E6", 0.2), ("G6", 0.0)):
        t.add(bell(note(name), 1.5, decay=0.45, bright=0.5), 0.3, 0.3, pan)
    sparkle(t, 0.35, 0.9, seed=41, count=10)
    return t, -8.0


def sfx_puzzle_open():
    t = Track(0.9)
    t.add(pluck(note("G4"), 0.2, decay=0.04, attack=0.002, harmonics=3), 0, 0.7)
    t.add(noise(0.06, seed=7, low_hz=3000, high_hz=500, attack=0.002, decay=0.012), 0, 0.4)
    for k, name in enumerate(["D6", "G6", "B6"]):
        t.add(bell(note(name), 0.6, decay=0.16, bright=0.5), 0.08 + k * 0.08, 0.45, -0.3 + 0.3 * k)
    return t, -9.0


def sfx_song_unlock():
    t = Track(1.1)
    # The latch: two short woody clicks.
    t.add(noise(0.04, seed=9, low_hz=2500, high_hz=700, attack=0.001, decay=0.006), 0, 0.8)
    t.add(noise(0.04, seed=10, low_hz=2000, high_hz=600, attack=0.001, decay=0.008), 0.06, 0.6)
    t.add(pluck(note("C4"), 0.15, decay=0.03, harmonics=2), 0.06, 0.5)
    for k, name in enumerate(["G5", "B5", "D6", "G6"]):
        t.add(bell(note(name), 0.7, decay=0.2, bright=0.6), 0.16 + k * 0.07, 0.45, -0.3 + 0.2 * k)
    sparkle(t, 0.45, 0.4, seed=51)
    return t, -9.0


def sfx_signal():
    t = Track(0.8)
    t.add(bell(note("A5"), 0.5, decay=0.14, bright=0.3), 0, 0.7, -0.15)
    t.add(bell(note("E6"), 0.6, decay=0.2, bright=0.3), 0.14, 0.7, 0.15)
    return t, -11.0


def sfx_spin_start():
    t = Track(0.8)
    t.add(noise(0.7, seed=13, low_hz=300, high_hz=120, attack=0.25, decay=0.15, sweep_to=4000), 0, 0.8)
    t.add(glide(200, 700, 0.6, attack=0.2, release=0.2, shape=1.5), 0, 0.3)
    t.add(pluck(note("C6"), 0.3, decay=0.06), 0.5, 0.4)
    return t, -10.0


def sfx_spin_pin():
    # Played once for every pin the wheel passes: short and dry, so a fast run of them stays clear.
    t = Track(0.06)
    t.add(noise(0.05, seed=17, low_hz=4000, high_hz=1200, attack=0.0005, decay=0.004), 0, 1.0)
    t.add(pluck(note("A5"), 0.05, decay=0.01, attack=0.0005, harmonics=2), 0, 0.6)
    return t, -15.0


def sfx_spin_reward():
    t = Track(1.6)
    for k, name in enumerate(["G5", "C6", "E6", "G6"]):
        t.add(pluck(note(name), 0.4, decay=0.1), k * 0.08, 0.5, -0.3 + 0.2 * k)
    for name, pan in (("C6", -0.3), ("E6", 0.3), ("G6", 0.0), ("C7", 0.0)):
        t.add(bell(note(name), 1.3, decay=0.4, bright=0.6), 0.34, 0.32, pan)
    sparkle(t, 0.36, 0.8, seed=61, count=9)
    return t, -8.0


SOUNDS = {
    "sfx_button": sfx_button,
    "sfx_game_start": sfx_game_start,
    "sfx_ingame_start": sfx_ingame_start,
    "sfx_game_over": sfx_game_over,
    "sfx_game_revive": sfx_game_revive,
    "sfx_result_star_01": lambda: result_star(1),
    "sfx_result_star_02": lambda: result_star(2),
    "sfx_result_star_03": lambda: result_star(3),
    "sfx_jewel": sfx_jewel,
    "sfx_level_up_and_item_get": sfx_level_up_and_item_get,
    "sfx_puzzle_open": sfx_puzzle_open,
    "sfx_song_unlock": sfx_song_unlock,
    "sfx_signal": sfx_signal,
    "sfx_spin_start": sfx_spin_start,
    "sfx_spin_pin": sfx_spin_pin,
    "sfx_spin_reward": sfx_spin_reward,
}

# Loudest peak allowed: a forte piano note peaks at -6 dBFS and no interface sound may stand out above it.
MAX_PEAK_DB = -6.0
# Loudest average level allowed, so long sounds do not feel louder than short ones.
MAX_RMS_DB = -20.0


def db(x):
    return 20.0 * math.log10(x) if x > 0 else -200.0


def finish(track, peak_db):
    """Fades the tail, levels to the sound's peak (within the limits) and returns 16-bit stereo frames."""
    fade = min(int(0.02 * RATE), track.n // 4)
    for i in range(fade):
        g = 0.5 - 0.5 * math.cos(math.pi * i / fade)
        track.left[track.n - 1 - i] *= g
        track.right[track.n - 1 - i] *= g
    peak = max(max(abs(v) for v in track.left), max(abs(v) for v in track.right))
    gain = 10 ** (min(peak_db, MAX_PEAK_DB) / 20.0) / peak
    rms = math.sqrt(sum(v * v for v in track.left + track.right) / (2 * track.n)) * gain
    if db(rms) > MAX_RMS_DB:
        gain *= 10 ** ((MAX_RMS_DB - db(rms)) / 20.0)
    frames = bytearray()
    for l, r in zip(track.left, track.right):
        frames += struct.pack("<hh", round(max(-1.0, min(1.0, l * gain)) * 32767),
                              round(max(-1.0, min(1.0, r * gain)) * 32767))
    return bytes(frames)


def write_wav(path, frames):
    header = b"RIFF" + struct.pack("<I", 36 + len(frames)) + b"WAVE"
    header += b"fmt " + struct.pack("<IHHIIHH", 16, 1, 2, RATE, RATE * 4, 4, 16)
    header += b"data" + struct.pack("<I", len(frames))
    with open(path + ".part", "wb") as f:
        f.write(header + frames)
    os.replace(path + ".part", path)


def measure(frames):
    values = struct.unpack("<%dh" % (len(frames) // 2), frames)
    peak = max(abs(v) for v in values) / 32767.0
    rms = math.sqrt(sum(v * v for v in values) / len(values)) / 32767.0
    return db(peak), db(rms)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content", "Sound")
    os.makedirs(out_dir, exist_ok=True)
    for key, make in SOUNDS.items():
        track, peak_db = make()
        frames = finish(track, peak_db)
        write_wav(os.path.join(out_dir, key + ".wav"), frames)
        peak, rms = measure(frames)
        print("%-28s %5.2f s  peak %6.1f dBFS  rms %6.1f dBFS" % (key, track.n / RATE, peak, rms))


if __name__ == "__main__":
    main()
