#pragma once
#include <string>
#include <vector>

#include "data/chart/midi/MidiFile.h"

// Makes a playable chart out of a MIDI file: the melody's onsets become tiles, every other note sounds
// from the tile at or before it, the file's tempo map sets the chart time (one chart unit per second,
// so the board plays the file at its own speed at tempo 120).
class MidiChartConverter {
public:
    // A part that carries the tune: a whole track, or one channel of it.
    struct Part {
        int track = 0;
        int channel = -1;  // -1: every channel of the track
    };
    struct Options {
        std::vector<Part> melody;  // empty: the parts MidiMelodyFinder chooses
        std::string name;          // empty: the file's sequence name unless generic, else `fallbackName`
        std::string fallbackName = "Imported song";
    };
    struct Summary {
        int tracks = 0;
        int notes = 0;      // notes written into the chart (drums left out)
        int drumNotes = 0;  // left out
        int single = 0, longSingle = 0, doubles = 0, longDouble = 0, big = 0, longBig = 0;
        int speedUps = 0;
        int droppedNotes = 0;        // accompaniment notes left out to keep the chart within bounds
        double leadInDropped = 0.0;  // seconds of silence cut before the first note
        double silenceClosed = 0.0;  // seconds of silence cut inside the song
        std::string melody;          // which parts carry the tune, and why
        int slowTempo = 0;           // the slow mode's starting board tempo
        double slowSeconds = 0.0;    // play time at that tempo
        double tilesPerSecond = 0;   // at tempo 120
        std::string name;
        int Tiles() const { return single + longSingle + doubles + longDouble + big + longBig; }
        std::string ToString() const;
    };
    struct Result {
        std::string chartJson;
        Summary summary;
    };

    // Throws MidiError (one line) when the file has nothing to play, names a melody part that does not
    // exist, or would make a chart beyond what the game plays (see SongParser's bounds).
    static Result Convert(const MidiFile& file, const Options& options);

    // Piano notes a chart can name: C1..C8. Octave 0 names are tile markers in charts, so A0..B0 are
    // folded up with everything else outside.
    static constexpr int kLowestKey = 24;
    static constexpr int kHighestKey = 108;
    static int FoldIntoRange(int key);
    // Reads a list of melody parts as "2,3" (tracks, from 0) or "0:2" (channel 2, from 1, of track 0).
    // False, with `parts` unchanged, for anything else.
    static bool ParseParts(const std::string& text, std::vector<Part>& parts);
    static std::string NoteName(int key);
};
