#pragma once
#include <string>
#include <vector>

// The note names of the 88 piano keys as charts spell them: sharps only, octave after the letter
// ("A0", "A#0", "B0", "C1", ... "C8").
class PianoNotes {
public:
    static constexpr int kLowestMidi = 21;    // A0
    static constexpr int kHighestMidi = 108;  // C8
    static const std::vector<std::string>& Names();
    static std::string NameOf(int midi);
    // The MIDI number of a note name, or -1 when it is not the name of a piano key.
    static int MidiOf(const std::string& name);
    static float FrequencyOf(int midi);
};
