#pragma once
#include <string>
#include <utility>

// One piano note of a chord.
class Note {
public:
    Note() = default;
    Note(std::string key, float delay) : key(std::move(key)), delay(delay) {}

    // The note name as the chart spells it ("C4", "F#5"); also the key of its audio clip.
    std::string key;
    // Time after the chord's marker, in chart time units.
    float delay = 0.0f;
};
