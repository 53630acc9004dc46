#include <algorithm>

#include "data/chart/SongParser.h"
#include "platform/core/Random.h"

namespace {

// Lanes a chord occupies, as offsets from its lane: none for unknown kinds.
struct LaneOffsets {
    explicit LaneOffsets(TileGenerateType type) {
        if (IsSingleTile(type)) {
            count = 1;
        } else if (IsDoubleTile(type)) {
            count = 2;
            offsets[1] = 2;
        } else if (IsBigTile(type)) {
            count = 2;
            offsets[1] = 1;
        }
    }
    const int* begin() const { return offsets; }
    const int* end() const { return offsets + count; }

    int offsets[2] = {0, 0};
    int count = 0;
};

// Buffers reused from one layout to the next: the board draws a new layout at every pass of a song,
// in the middle of play, where nothing should allocate.
struct LaneScratch {
    std::vector<int> emptyPosList;
    std::vector<SongParser::TilePosData> tilePosDataList;
    std::vector<int> candidates;
    std::vector<char> present;
};

LaneScratch& Scratch() {
    static LaneScratch scratch;
    return scratch;
}

// The free lanes x, in list order and with repeats, for which x + offset is free as well.
std::vector<int>& PairCandidates(const std::vector<int>& emptyPosList, int offset) {
    // Lanes are small non-negative numbers; a presence table keeps this linear in the list.
    int highest = -1;
    for (const int lane : emptyPosList) highest = std::max(highest, lane);
    std::vector<char>& present = Scratch().present;
    present.assign(static_cast<size_t>(highest + 1), 0);
    for (const int lane : emptyPosList) {
        if (lane >= 0) present[static_cast<size_t>(lane)] = 1;
    }
    std::vector<int>& candidates = Scratch().candidates;
    candidates.clear();
    for (const int lane : emptyPosList) {
        const int partner = lane + offset;
        if (partner >= 0 && partner <= highest && present[static_cast<size_t>(partner)]) {
            candidates.push_back(lane);
        }
    }
    return candidates;
}

void RemoveFirst(std::vector<int>& list, int lane) {
    const auto it = std::find(list.begin(), list.end(), lane);
    if (it != list.end()) list.erase(it);
}

}  // namespace

std::vector<int32_t> SongParser::GetTilePosList(const std::vector<Chord>& chords, int totalLine) {
    std::vector<int32_t> result;
    GetTilePosList(chords, totalLine, result);
    return result;
}

void SongParser::GetTilePosList(const std::vector<Chord>& chords, int totalLine, std::vector<int32_t>& result) {
    result.clear();
    result.reserve(chords.size());
    std::vector<int>& emptyPosList = Scratch().emptyPosList;
    emptyPosList.clear();
    for (int lane = 0; lane < totalLine; ++lane) emptyPosList.push_back(lane);
    std::vector<TilePosData>& tilePosDataList = Scratch().tilePosDataList;
    tilePosDataList.clear();

    for (size_t k = 0; k < chords.size(); ++k) {
        const Chord& chord = chords[k];
        const int col = GetPutTilePos(chord.tileGenerateType, emptyPosList, totalLine, chords, k);
        result.push_back(col);
        // Released only after the choice, so the previous chord's lanes are still taken now.
        RemoveTileDataList(tilePosDataList, emptyPosList, chord.startRow);
        AddTileDataList(emptyPosList, tilePosDataList,
                        {chord.tileGenerateType, chord.startRow, col, chord.length});
    }
}

int SongParser::GetPutTilePos(TileGenerateType generateType, const std::vector<int>& emptyPosList,
                              int totalLine, const std::vector<Chord>& cordList, size_t curIndex) {
    const int count = static_cast<int>(emptyPosList.size());
    if (IsSingleTile(generateType)) {
        // Only overlapping long tiles can leave no lane free; any lane will do then.
        if (count == 0) return Random::Range(0, totalLine);
        return emptyPosList[static_cast<size_t>(Random::Range(0, count))];
    }
    if (IsDoubleTile(generateType)) {
        const std::vector<int>& candidates = PairCandidates(emptyPosList, 2);
        if (candidates.empty()) return Random::Range(0, totalLine - 2);
        return candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
    }
    if (IsBigTile(generateType)) {
        std::vector<int>& candidates = PairCandidates(emptyPosList, 1);
        // Two big tiles in a row must not both sit in the middle; keep this one to a side pair.
        const bool nextIsBig =
            curIndex + 1 < cordList.size() && IsBigTile(cordList[curIndex + 1].tileGenerateType);
        if (totalLine == 4 && nextIsBig) RemoveFirst(candidates, 1);
        if (candidates.empty()) {
            if (totalLine == 4) return 2 * Random::Range(0, 2);
            return Random::Range(0, totalLine - 1);
        }
        return candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
    }
    return -1;
}

void SongParser::RemoveTileDataList(std::vector<TilePosData>& tilePosDataList, std::vector<int>& emptyPosList,
                                    int32_t nowrow) {
    // A record ends at row + length; it frees its lanes once that is at or before the new start row.
    const auto released = [&](const TilePosData& data) {
        return static_cast<int64_t>(data.row) + data.length < static_cast<int64_t>(nowrow) + 1;
    };
    for (const TilePosData& data : tilePosDataList) {
        if (!released(data)) continue;
        for (const int offset : LaneOffsets(data.tileGenerateType)) emptyPosList.push_back(data.col + offset);
    }
    std::erase_if(tilePosDataList, released);
}

void SongParser::AddTileDataList(std::vector<int>& emptyPosList, std::vector<TilePosData>& tilePosDataList,
                                 const TilePosData& addTileData) {
    for (const int offset : LaneOffsets(addTileData.tileGenerateType))
        RemoveFirst(emptyPosList, addTileData.col + offset);
    tilePosDataList.push_back(addTileData);
}
