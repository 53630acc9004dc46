#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A standard MIDI file (format 0 or 1) reduced to what a chart needs: the notes with their start and
// end ticks, the tempo, time and key signature changes, and the track names.
class MidiFile {
public:
    struct Note {
        int track = 0;
        int channel = 0;  // 0..15; 9 is the drum channel
        int key = 60;     // MIDI note number
        int velocity = 0;
        int64_t startTick = 0;
        int64_t endTick = 0;
    };
    struct Tempo {
        int64_t tick = 0;
        int32_t microsPerQuarter = 500000;
    };
    struct TimeSignature {
        int64_t tick = 0;
        int numerator = 4;
        int denominator = 4;
    };
    struct KeySignature {
        int64_t tick = 0;
        int sharps = 0;  // negative for flats
        bool minor = false;
    };
    // A program change: the General MIDI instrument a channel of a track plays from `tick` on.
    struct Program {
        int track = 0;
        int channel = 0;
        int program = 0;  // 0..127
        int64_t tick = 0;
    };

    int format = 0;
    int ticksPerQuarter = 480;
    int trackCount = 0;
    std::vector<std::string> trackNames;       // one per track, empty when the track has no name
    std::vector<std::string> instrumentNames;  // one per track (its instrument name event), or empty
    std::vector<Note> notes;                   // ordered by start tick, then track, then file order
    std::vector<Tempo> tempos;                 // ordered by tick; the file's own changes only
    std::vector<TimeSignature> timeSignatures;
    std::vector<KeySignature> keySignatures;
    std::vector<Program> programs;  // ordered by tick
    int64_t lastTick = 0;           // the latest event of any track

    // Reads a whole file. Throws MidiError naming the fault and its place for a truncated or malformed
    // file, a lying chunk length, an SMPTE time division or a format other than 0 and 1.
    static MidiFile Read(const std::vector<unsigned char>& bytes);
};
