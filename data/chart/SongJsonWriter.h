#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/chart/Song.h"

// Writes the chart model as JSON for inspection and tooling. Floats are written as the 32-bit values
// the model holds, with enough digits to read them back exactly.
class SongJsonWriter {
public:
    // {"name", "modes", "speedUpRows", "chords"}, one chord per line.
    static std::string ToJson(const Song& song);
    // A JSON array of lanes on one line.
    static std::string LanesToJson(const std::vector<int32_t>& lanes);
    // The shortest decimal text that reads back as the same float (0.1f is written "0.1").
    static std::string FormatFloat(float value);
};
