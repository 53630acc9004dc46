// Charts: either a song within the parser's bounds whose lanes fit the board, or one SongParseError
// whose message is a single short line.
#include <cstdint>
#include <string>

#include "data/chart/SongParseError.h"
#include "data/chart/SongParser.h"
#include "fuzz/FuzzCheck.h"
#include "platform/core/Random.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Song song;
    try {
        // A refused text is a normal outcome once its message passes the checks; an exception of
        // any other type is not caught here and ends the run.
        song = SongParser::ParseSong(text);
    } catch (const SongParseError& error) {
        const std::string message = error.what();
        FUZZ_CHECK(!message.empty());
        FUZZ_CHECK(message.find('\n') == std::string::npos);
        FUZZ_CHECK(message.size() <= 310);
        return 0;
    }
    FUZZ_CHECK(song.modeList.size() == 2);
    for (const auto& [type, mode] : song.modeList) {
        FUZZ_CHECK(mode.bpm >= 1 && mode.bpm <= SongParser::kMaxTempo);
        FUZZ_CHECK(mode.ppq >= 0 && mode.ppq <= SongParser::kMaxTempo);
    }
    for (const Chord& chord : song.chordList) {
        FUZZ_CHECK(chord.length >= 0);
        FUZZ_CHECK(chord.startRow >= 3);
    }
    // Seeded from the input's size, so running the same input again starts from the same random
    // state.
    Random::InitState(static_cast<uint32_t>(size));
    const auto lanes = SongParser::GetTilePosList(song.chordList, 4);
    // The loop below pairs lanes[i] with chordList[i], so the counts must match before it indexes
    // both.
    FUZZ_CHECK(lanes.size() == song.chordList.size());
    for (size_t i = 0; i < lanes.size(); ++i) {
        const auto type = song.chordList[i].tileGenerateType;
        const int width = type == TileGenerateType::Normal_Double || type == TileGenerateType::Long_Double ? 3
                          : type == TileGenerateType::Normal_Big || type == TileGenerateType::Long_Big     ? 2
                                                                                                       : 1;
        // The whole span must fit, not just its first lane: a double of width 3 may start at lane
        // 0 or 1 (1 + 3 = 4), while at lane 2 it would reach 5.
        FUZZ_CHECK(lanes[i] >= 0 && lanes[i] + width <= 4);
    }
    return 0;
}
