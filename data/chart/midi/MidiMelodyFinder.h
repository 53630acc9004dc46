#pragma once
#include <string>
#include <vector>

#include "data/chart/midi/MelodyReason.h"
#include "data/chart/midi/MidiFile.h"

// One part of a MIDI file that could carry the tune: a whole track, or one channel of the only track
// that holds notes (a one-track file keeps melody and accompaniment apart by channel).
struct MidiTrackCandidate {
    int track = 0;
    int channel = -1;        // -1: the whole track
    std::string name;        // the track's name (or instrument name), may be empty
    int program = -1;        // General MIDI program of its first program change, -1 unknown
    std::string instrument;  // General MIDI instrument name of `program`, empty when unknown
    int notes = 0;
    int lowestKey = 0;
    int highestKey = 0;
    bool drums = false;  // channel 10 only: never the tune
    double score = 0.0;  // how much it sounds like the tune; higher is more likely
    bool chosen = false;
    // A short label such as "track 2 \"Flute\"" or "track 0 channel 2", in English.
    std::string Label() const;
};

struct MidiMelodyChoice {
    std::vector<MidiTrackCandidate> candidates;  // in track order, then channel order
    std::vector<int> chosen;                     // indices into candidates
    std::vector<MelodyPhrase> why;               // why the best part sounds like the tune
    std::string reason;                          // one line: which and why, in English
};

// Finds the part a listener follows as the tune: the highest line that is mostly one note at a time,
// moves by small steps, spans the song and sits in a singing range, helped by track names and General
// MIDI programs. When the tune passes between parts, the parts that take turns are chosen together.
class MidiMelodyFinder {
public:
    // Notes starting within this many seconds of a first one are played as one chord: a person's
    // chords are rolled or a little uneven. Far below a board row (0.25 s), so rows never merge.
    static constexpr double kChordWindow = 0.045;

    static MidiMelodyChoice Find(const MidiFile& file);
    // The reason line for a choice made by hand, in English (MelodyReason says it in other words).
    static std::string Describe(const MidiMelodyChoice& choice, const std::vector<int>& chosen);
    // General MIDI program names, "" outside 0..127.
    static std::string InstrumentName(int program);
    // Whether a track or sequence name says nothing about the song ("Track 1", "Conductor", "Piano").
    static bool IsGenericName(const std::string& name);
};
