#pragma once
#include <string>
#include <vector>

#include "data/chart/midi/MidiFile.h"

// Makes a playable chart out of a MIDI file: the melody's onsets become tiles, every other note sounds
// from the tile at or before it, the file's tempo map sets the chart time (one chart unit per second,
// so the board plays the file at its own speed at tempo 120).
class MidiChartConverter {
public:
    struct Options {
        std::vector<int> melodyTracks;  // empty: the track with the most notes
        std::string name;               // empty: the file's first track name, or `fallbackName`
        std::string fallbackName = "Imported song";
    };
    struct Summary {
        int tracks = 0;
        int notes = 0;      // notes written into the chart (drums left out)
        int drumNotes = 0;  // left out
        int single = 0, longSingle = 0, doubles = 0, longDouble = 0, big = 0, longBig = 0;
        int speedUps = 0;
        int slowTempo = 0;          // the slow mode's starting board tempo
        double slowSeconds = 0.0;   // play time at that tempo
        double tilesPerSecond = 0;  // at tempo 120
        std::string name;
        int Tiles() const { return single + longSingle + doubles + longDouble + big + longBig; }
        std::string ToString() const;
    };
    struct Result {
        std::string chartJson;
        Summary summary;
    };

    // Throws MidiError when the file has nothing to play or a melody track that does not exist.
    static Result Convert(const MidiFile& file, const Options& options);

    // Piano notes a chart can name: C1..C8. Octave 0 names are tile markers in charts, so A0..B0 are
    // folded up with everything else outside.
    static constexpr int kLowestKey = 24;
    static constexpr int kHighestKey = 108;
    static int FoldIntoRange(int key);
    static std::string NoteName(int key);
};
