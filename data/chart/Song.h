#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/chart/Chord.h"
#include "data/chart/GameMode.h"

// A parsed chart. modeList iterates Slow before Fast, which the start tiles and previews rely on.
class Song {
public:
    std::string name;
    std::map<ModeType, GameMode> modeList;
    // Rows of the speed-up markers, in chart order.
    std::vector<int32_t> speedUpRowList;
    std::vector<Chord> chordList;
};
