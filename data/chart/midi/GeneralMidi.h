#pragma once
#include <string>

// The General MIDI instrument set: names, and how likely each instrument is to carry a tune.
namespace GeneralMidi {

// The instrument name of a program 0..127, "" outside.
std::string InstrumentName(int program);

// From -1 (a bass, a pad, percussion: rarely the tune) to +1 (a flute, a voice, a lead synth); 0 for
// instruments that play anything (pianos, organs) and for unknown programs.
double TuneLikelihood(int program);

}  // namespace GeneralMidi
