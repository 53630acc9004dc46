#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "data/chart/SongParser.h"
#include "platform/core/Random.h"

namespace {

constexpr int kSeeds = 400;

Chord MakeChord(TileGenerateType type, int row, int length = 1) {
    Chord chord;
    chord.tileGenerateType = type;
    chord.startRow = row;
    chord.startTime = static_cast<float>(row - 3) / 4.0f;
    chord.length = length;
    return chord;
}

std::vector<int> Lanes(const std::vector<Chord>& chords, uint32_t seed, int totalLine = 4) {
    Random::InitState(seed);
    return SongParser::GetTilePosList(chords, totalLine);
}

// The lanes a chord's tiles cover.
std::set<int> Covered(TileGenerateType type, int lane) {
    if (IsDoubleTile(type)) return {lane, lane + 2};
    if (IsBigTile(type)) return {lane, lane + 1};
    return {lane};
}

bool Overlap(const std::set<int>& a, const std::set<int>& b) {
    for (const int lane : a) {
        if (b.count(lane)) return true;
    }
    return false;
}

TEST(GameplaySongParserLanes, EmptyChordListGivesEmptyLaneList) {
    EXPECT_TRUE(SongParser::GetTilePosList({}, 4).empty());
}

TEST(GameplaySongParserLanes, SameSeedGivesSameLayout) {
    std::vector<Chord> chords;
    for (int i = 0; i < 200; ++i)
        chords.push_back(MakeChord(static_cast<TileGenerateType>(1 + i % 6), 3 + 2 * i));
    EXPECT_EQ(Lanes(chords, 7), Lanes(chords, 7));
    EXPECT_NE(Lanes(chords, 7), Lanes(chords, 8));
}

TEST(GameplaySongParserLanes, EveryLaneFitsTheBoardAndDenseChordsNeverShareLanesWithTheirNeighbour) {
    // Short chords one row apart: the lanes of chord k are still taken when chord k + 1 chooses,
    // because lanes are given back only after the choice.
    // No big chord next to a double one, so no chord ever needs a fall-back.
    const std::vector<TileGenerateType> pattern = {
        TileGenerateType::Normal,        TileGenerateType::Normal_Double, TileGenerateType::Normal,
        TileGenerateType::Normal_Big,    TileGenerateType::Normal,        TileGenerateType::Normal,
        TileGenerateType::Normal_Big,    TileGenerateType::Normal_Big,    TileGenerateType::Normal,
        TileGenerateType::Normal_Double, TileGenerateType::Normal_Double, TileGenerateType::Normal,
    };
    std::vector<Chord> chords;
    for (int i = 0; i < 300; ++i)
        chords.push_back(MakeChord(pattern[static_cast<size_t>(i) % pattern.size()], 3 + i));
    for (uint32_t seed = 0; seed < 50; ++seed) {
        const std::vector<int> lanes = Lanes(chords, seed);
        ASSERT_EQ(lanes.size(), chords.size());
        for (size_t k = 0; k < chords.size(); ++k) {
            const std::set<int> covered = Covered(chords[k].tileGenerateType, lanes[k]);
            EXPECT_GE(*covered.begin(), 0);
            EXPECT_LE(*covered.rbegin(), 3);
            if (k == 0) continue;
            const std::set<int> previous = Covered(chords[k - 1].tileGenerateType, lanes[k - 1]);
            EXPECT_FALSE(Overlap(covered, previous)) << "seed " << seed << " chord " << k;
        }
    }
}

TEST(GameplaySongParserLanes, DoubleAvoidsTheTakenLaneSoLaneZeroTakenMeansLaneOne) {
    const std::vector<Chord> chords = {MakeChord(TileGenerateType::Normal, 3),
                                       MakeChord(TileGenerateType::Normal_Double, 4)};
    std::set<int> firstLanes;
    for (uint32_t seed = 0; seed < kSeeds; ++seed) {
        const std::vector<int> lanes = Lanes(chords, seed);
        firstLanes.insert(lanes[0]);
        // With one lane taken exactly one pair two apart is free.
        const int expected = (lanes[0] == 0 || lanes[0] == 2) ? 1 : 0;
        EXPECT_EQ(lanes[1], expected) << "single at " << lanes[0];
    }
    EXPECT_EQ(firstLanes, std::set<int>({0, 1, 2, 3}));
}

TEST(GameplaySongParserLanes, BigFollowedByBigNeverStartsInTheMiddle) {
    // After a single on lane 0 or 3 the middle pair is free; a big chord may take it only when the
    // chord after it is not big as well.
    const auto layouts = [](TileGenerateType after) {
        std::vector<Chord> chords;
        for (int i = 0; i < 30; ++i) {
            chords.push_back(MakeChord(TileGenerateType::Normal, 3 + 10 * i));
            chords.push_back(MakeChord(TileGenerateType::Normal_Big, 4 + 10 * i));
            chords.push_back(MakeChord(after, 5 + 10 * i));
        }
        std::set<int> bigLanes;
        for (uint32_t seed = 0; seed < 50; ++seed) {
            const std::vector<int> lanes = Lanes(chords, seed);
            for (size_t k = 1; k < chords.size(); k += 3) bigLanes.insert(lanes[k]);
        }
        return bigLanes;
    };
    EXPECT_EQ(layouts(TileGenerateType::Long_Big), std::set<int>({0, 2}));
    EXPECT_EQ(layouts(TileGenerateType::Normal), std::set<int>({0, 1, 2}));
}

TEST(GameplaySongParserLanes, BigWithoutFreeNeighboursFallsBackToASidePair) {
    // A held double takes lanes c and c + 2, leaving no two neighbouring lanes free.
    const std::vector<Chord> chords = {MakeChord(TileGenerateType::Long_Double, 3, 8),
                                       MakeChord(TileGenerateType::Normal_Big, 4)};
    std::set<int> seen;
    for (uint32_t seed = 0; seed < kSeeds; ++seed) seen.insert(Lanes(chords, seed)[1]);
    EXPECT_EQ(seen, std::set<int>({0, 2}));
}

TEST(GameplaySongParserLanes, BigFallBackOnOtherLaneCountsUsesAnyStart) {
    // Three lanes, all held by long tiles: the fall-back is Random[0, totalLine - 1).
    const std::vector<Chord> chords = {
        MakeChord(TileGenerateType::Long, 3, 8), MakeChord(TileGenerateType::Long, 4, 8),
        MakeChord(TileGenerateType::Long, 5, 8), MakeChord(TileGenerateType::Normal_Big, 6)};
    std::set<int> seen;
    for (uint32_t seed = 0; seed < kSeeds; ++seed) {
        const std::vector<int> lanes = Lanes(chords, seed, 3);
        seen.insert(lanes[3]);
    }
    EXPECT_EQ(seen, std::set<int>({0, 1}));
}

TEST(GameplaySongParserLanes, DoubleWithoutAFreePairFallsBackToLaneZeroOrOne) {
    // A held big tile leaves no two free lanes two apart.
    const std::vector<Chord> chords = {MakeChord(TileGenerateType::Long_Big, 3, 8),
                                       MakeChord(TileGenerateType::Normal_Double, 4)};
    std::set<int> seen;
    for (uint32_t seed = 0; seed < kSeeds; ++seed) seen.insert(Lanes(chords, seed)[1]);
    EXPECT_EQ(seen, std::set<int>({0, 1}));
}

TEST(GameplaySongParserLanes, SingleWithNoFreeLaneTakesAnyLane) {
    const std::vector<Chord> chords = {MakeChord(TileGenerateType::Long_Double, 3, 8),
                                       MakeChord(TileGenerateType::Long_Double, 4, 8),
                                       MakeChord(TileGenerateType::Normal, 5)};
    std::set<int> seen;
    for (uint32_t seed = 0; seed < kSeeds; ++seed) {
        const std::vector<int> lanes = Lanes(chords, seed);
        // The two held doubles fill the board between them: pairs 0-2 and 1-3.
        EXPECT_EQ(lanes[0] + lanes[1], 1);
        seen.insert(lanes[2]);
    }
    EXPECT_EQ(seen, std::set<int>({0, 1, 2, 3}));
}

TEST(GameplaySongParserLanes, HeldTileKeepsItsLaneUntilAfterTheChordAtItsEnd) {
    // A long tile on rows 3..6; it is released while the chord on row 7 is placed, after that chord
    // has chosen, so the first chord free to use its lane is the one on row 8.
    std::vector<Chord> chords = {MakeChord(TileGenerateType::Long, 3, 4)};
    for (int row = 4; row <= 8; ++row) chords.push_back(MakeChord(TileGenerateType::Normal, row));
    bool row8UsedHeldLane = false;
    for (uint32_t seed = 0; seed < kSeeds; ++seed) {
        const std::vector<int> lanes = Lanes(chords, seed);
        for (size_t k = 1; k <= 4; ++k) EXPECT_NE(lanes[k], lanes[0]) << "row " << 3 + k << " seed " << seed;
        row8UsedHeldLane = row8UsedHeldLane || lanes[5] == lanes[0];
    }
    EXPECT_TRUE(row8UsedHeldLane);
}

TEST(GameplaySongParserLanes, FallBacksLeaveRepeatedLanesThatLaterSinglesCanShare) {
    // Two held doubles fill the board, a short double falls back onto taken lanes, and when all of them
    // are released together the fallen-back pair is in the free list twice. Two singles one row apart
    // can then land in the same lane, which a free set (rather than a list) would never allow.
    std::vector<Chord> chords = {
        MakeChord(TileGenerateType::Long_Double, 3, 10), MakeChord(TileGenerateType::Long_Double, 4, 10),
        MakeChord(TileGenerateType::Normal_Double, 5), MakeChord(TileGenerateType::Normal, 20)};
    for (int row = 21; row < 25; ++row) chords.push_back(MakeChord(TileGenerateType::Normal, row));
    int sharedNeighbours = 0;
    for (uint32_t seed = 0; seed < kSeeds; ++seed) {
        const std::vector<int> lanes = Lanes(chords, seed);
        EXPECT_TRUE(lanes[2] == 0 || lanes[2] == 1);
        for (size_t k = 4; k + 1 < chords.size(); ++k) {
            if (lanes[k] == lanes[k + 1]) ++sharedNeighbours;
        }
    }
    EXPECT_GT(sharedNeighbours, 0);

    // Without fall-backs the list never repeats a lane and neighbours never share one.
    std::vector<Chord> plain;
    for (int row = 3; row < 40; ++row) plain.push_back(MakeChord(TileGenerateType::Normal, row));
    for (uint32_t seed = 0; seed < 100; ++seed) {
        const std::vector<int> lanes = Lanes(plain, seed);
        for (size_t k = 0; k + 1 < lanes.size(); ++k) ASSERT_NE(lanes[k], lanes[k + 1]);
    }
}

TEST(GameplaySongParserLanes, UnknownKindGetsNoLaneAndBlocksNothing) {
    const std::vector<Chord> chords = {MakeChord(TileGenerateType::None, 3, 50),
                                       MakeChord(TileGenerateType::Normal, 4)};
    std::set<int> seen;
    for (uint32_t seed = 0; seed < 100; ++seed) {
        const std::vector<int> lanes = Lanes(chords, seed);
        EXPECT_EQ(lanes[0], -1);
        seen.insert(lanes[1]);
    }
    EXPECT_EQ(seen, std::set<int>({0, 1, 2, 3}));
}

}  // namespace
