/*
 * Converts piano keys between MIDI number, name and frequency, treating a number as twelve pitch
 * classes per octave, counted from C.
 */
#include "platform/audio/PianoNotes.h"

#include <cmath>

namespace {
const char* const kPitchClasses[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
}

std::string PianoNotes::NameOf(int midi) {
    if (midi < kLowestMidi || midi > kHighestMidi) return {};
    // 60 gives class 0 and octave 60 / 12 - 1 = 4, so "C4".
    return std::string(kPitchClasses[midi % 12]) + std::to_string(midi / 12 - 1);
}

const std::vector<std::string>& PianoNotes::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (int m = kLowestMidi; m <= kHighestMidi; ++m) list.push_back(NameOf(m));
        return list;
    }();
    return names;
}

int PianoNotes::MidiOf(const std::string& name) {
    if (name.size() < 2 || name.size() > 3) return -1;
    const char octave = name.back();
    if (octave < '0' || octave > '8') return -1;
    const std::string pitch = name.substr(0, name.size() - 1);
    for (int pc = 0; pc < 12; ++pc) {
        if (pitch == kPitchClasses[pc]) {
            // "A0" gives 12 + 9 = 21. "C#8" parses to 109, above the top key, and is refused.
            const int midi = (octave - '0' + 1) * 12 + pc;
            return midi >= kLowestMidi && midi <= kHighestMidi ? midi : -1;
        }
    }
    return -1;
}

float PianoNotes::FrequencyOf(int midi) {
    // Equal temperament from A4 = 69 at 440 Hz; twelve keys lower, 57 gives 220 Hz.
    return 440.f * std::pow(2.f, (midi - 69) / 12.f);
}
