#pragma once
#include <cstdint>
#include <vector>

#include "data/chart/Note.h"
#include "data/chart/TileGenerateType.h"

// One tile marker of a chart with the notes that sound when its tile is pressed.
class Chord {
public:
    TileGenerateType tileGenerateType = TileGenerateType::None;
    // The marker's time as read, in chart time units.
    float startTime = 0.0f;
    // Board row of the marker.
    int32_t startRow = 0;
    // Length in rows.
    int32_t length = 0;
    std::vector<Note> noteList;
};
