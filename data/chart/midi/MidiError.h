#pragma once
#include <stdexcept>
#include <string>

// A MIDI file that cannot be read or converted. The message says what is wrong and where
// ("track 2, byte 118: running status with no earlier status byte").
class MidiError : public std::runtime_error {
public:
    explicit MidiError(const std::string& message) : std::runtime_error(message) {}
};
