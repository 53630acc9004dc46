#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "data/chart/SongParser.h"
#include "data/chart/midi/MidiChartConverter.h"
#include "data/chart/midi/MidiError.h"
#include "data/chart/midi/MidiFile.h"
#include "data/chart/midi/TempoMap.h"
#include "tests/data/chart/midi/MidiBuilder.h"

namespace {
using Track = MidiBuilder::Track;
using Bytes = MidiBuilder::Bytes;

// 480 ticks per quarter at 120 bpm: a quarter is 0.5 s, two board rows; an eighth is one row.
constexpr uint32_t kRowTicks = 240;

MidiChartConverter::Result Convert(const Bytes& file, MidiChartConverter::Options options = {}) {
    return MidiChartConverter::Convert(MidiFile::Read(file), options);
}

Song Parse(const MidiChartConverter::Result& result) {
    return SongParser::ParseSong(result.chartJson);
}

// A melody track (track 0) with the given onsets, each a list of keys, one row apart and one row long.
Bytes Melody(const std::vector<std::vector<int>>& onsets, uint32_t gap = kRowTicks,
             uint32_t length = kRowTicks, int velocity = 80) {
    Track track;
    for (const auto& keys : onsets) {
        for (size_t i = 0; i < keys.size(); ++i) track.On(0, keys[i], velocity);
        for (size_t i = 0; i < keys.size(); ++i) track.Off(i == 0 ? length : 0, keys[i]);
        if (gap > length) track.Event(gap - length, {0xB0, 7, 100});
    }
    return MidiBuilder::File(0, 480, {track.Chunk()});
}

std::vector<TileGenerateType> Types(const Song& song) {
    std::vector<TileGenerateType> types;
    for (const Chord& chord : song.chordList) types.push_back(chord.tileGenerateType);
    return types;
}
}  // namespace

TEST(MidiChartConverterTest, TileKindsFollowTheMelody) {
    using T = TileGenerateType;
    struct Case {
        const char* what;
        Bytes file;
        std::vector<T> types;
    };
    const std::vector<Case> cases = {
        {"one note: single", Melody({{72}, {74}}), {T::Normal, T::Normal}},
        {"two melody notes at once: double", Melody({{72, 76}, {74}}), {T::Normal_Double, T::Normal}},
        {"a bass under the melody is no double", Melody({{48, 72}, {74}}), {T::Normal, T::Normal}},
        {"a chord: big", Melody({{67, 72, 76}, {74}}), {T::Normal_Big, T::Normal}},
        {"a held chord: long big", Melody({{67, 72, 76}}, 4 * kRowTicks, 4 * kRowTicks), {T::Long_Big}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Types(Parse(Convert(c.file))), c.types);
    }
    // An accent: one loud note among soft ones.
    Track accent;
    for (int i = 0; i < 6; ++i) accent.On(0, 72, i == 3 ? 120 : 60).Off(kRowTicks, 72);
    const Song accented = Parse(Convert(MidiBuilder::File(0, 480, {accent.Chunk()})));
    ASSERT_EQ(accented.chordList.size(), 6u);
    EXPECT_EQ(accented.chordList[3].tileGenerateType, T::Normal_Big);
    EXPECT_EQ(accented.chordList[2].tileGenerateType, T::Normal);
}

// A melody line of (rows to the next onset, rows held) notes, rising from middle C; a note may still
// sound when the next one starts.
Bytes Line(const std::vector<std::pair<uint32_t, uint32_t>>& notes) {
    struct At {
        uint32_t tick;
        bool on;
        int key;
    };
    std::vector<At> events;
    uint32_t tick = 0;
    int key = 60;
    for (const auto& [gap, held] : notes) {
        events.push_back({tick, true, key});
        events.push_back({tick + held * kRowTicks, false, key++});
        tick += gap * kRowTicks;
    }
    std::stable_sort(events.begin(), events.end(), [](const At& a, const At& b) {
        return a.tick != b.tick ? a.tick < b.tick : !a.on && b.on;
    });
    Track track;
    uint32_t last = 0;
    for (const At& e : events) {
        e.on ? track.On(e.tick - last, e.key) : track.Off(e.tick - last, e.key);
        last = e.tick;
    }
    return MidiBuilder::File(0, 480, {track.Chunk()});
}

// Long tiles are for notes held clearly longer than the rhythm around them: four rows or more, or two
// or more and longer than the usual spacing of the melody. A legato line stays ordinary tiles.
TEST(MidiChartConverterTest, LongTilesAreNotesHeldPastTheRhythmAroundThem) {
    using T = TileGenerateType;
    const T N = T::Normal, L = T::Long;
    struct Case {
        const char* what;
        std::vector<std::pair<uint32_t, uint32_t>> notes;  // (rows to the next onset, rows held)
        std::vector<T> types;
    };
    const std::vector<Case> cases = {
        {"legato quarters in a steady line", {{2, 2}, {2, 2}, {2, 2}, {2, 2}, {2, 2}}, {N, N, N, N, N}},
        {"a half note among quarters", {{2, 2}, {2, 2}, {4, 4}, {2, 2}, {2, 2}}, {N, N, L, N, N}},
        {"a dotted quarter among quarters", {{2, 2}, {2, 2}, {3, 3}, {2, 2}, {2, 2}}, {N, N, L, N, N}},
        {"a quarter among eighths", {{1, 1}, {1, 1}, {2, 2}, {1, 1}, {1, 1}}, {N, N, L, N, N}},
        {"a quarter cut short by the next onset", {{1, 1}, {1, 1}, {1, 2}, {1, 1}, {1, 1}}, {N, N, N, N, N}},
        {"half notes throughout: four rows each", {{4, 4}, {4, 4}, {4, 4}}, {L, L, L}},
        {"a staccato half-note line", {{4, 1}, {4, 1}, {4, 1}}, {N, N, N}},
        {"the last note of a quarter line held out", {{2, 2}, {2, 2}, {2, 2}, {3, 3}}, {N, N, N, L}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto result = Convert(Line(c.notes));
        const Song song = Parse(result);
        EXPECT_EQ(Types(song), c.types);
        // A long tile lasts as long as its note, up to the next tile.
        for (size_t i = 0; i < song.chordList.size() && i < c.notes.size(); ++i)
            if (song.chordList[i].tileGenerateType == L) {
                EXPECT_EQ(song.chordList[i].length,
                          static_cast<int>(std::min(c.notes[i].first, c.notes[i].second)))
                    << i;
            }
        EXPECT_EQ(result.summary.longSingle, std::count(c.types.begin(), c.types.end(), L));
    }
}

TEST(MidiChartConverterTest, CloseOnsetsShareATileAndTilesKeepARowApart) {
    // Sixteenths (half a row) at 120 bpm, then eighths: two sixteenths per tile.
    Track track;
    for (int i = 0; i < 8; ++i) track.On(0, 60 + i).Off(kRowTicks / 2, 60 + i);
    for (int i = 0; i < 4; ++i) track.On(0, 72 + i).Off(kRowTicks, 72 + i);
    // Onsets a row and a bit apart whose rows would round together must not share a row.
    track.On(0, 50).Off(kRowTicks * 5 / 4 + 30, 50).On(0, 51).Off(kRowTicks, 51);
    const Song song = Parse(Convert(MidiBuilder::File(0, 480, {track.Chunk()})));
    for (size_t i = 1; i < song.chordList.size(); ++i) {
        const Chord& previous = song.chordList[i - 1];
        const int end =
            previous.startRow + std::max(1, IsLongTile(previous.tileGenerateType) ? previous.length : 1);
        EXPECT_GE(song.chordList[i].startRow, end) << i;
    }
    ASSERT_GE(song.chordList.size(), 8u);
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(song.chordList[static_cast<size_t>(i)].noteList.size(), 2u) << i;
        EXPECT_FLOAT_EQ(song.chordList[static_cast<size_t>(i)].noteList[1].delay, 0.125f);
    }
    EXPECT_EQ(song.chordList[4].noteList.size(), 1u);
}

TEST(MidiChartConverterTest, EveryNoteSoundsOnceAtItsTempoMapTime) {
    // Two tracks, a tempo change in the middle, a drum track, notes outside the piano and an
    // accompaniment that starts before the melody.
    Track conductor;
    conductor.Tempo(0, 500000).Tempo(1920, 750000).Event(0, {0xFF, 0x59, 0x02, 0x01, 0x00});
    Track melody;
    melody.Name("Melody").Event(960, {0xB0, 7, 100});
    const int tune[] = {72, 74, 76, 77, 79, 81, 83, 84, 110, 12};
    for (int key : tune) melody.On(0, key).Off(240, key).Event(120, {0xB0, 7, 100});
    Track harmony;
    for (int bar = 0; bar < 4; ++bar)
        harmony.On(0, 48).On(120, 55).On(120, 64).Off(720, 48).Off(0, 55).Off(0, 64);
    Track drums;
    drums.On(0, 36, 100, 9).Off(240, 36, 9);
    const MidiFile midi = MidiFile::Read(
        MidiBuilder::File(1, 480, {conductor.Chunk(), melody.Chunk(), harmony.Chunk(), drums.Chunk()}));
    MidiChartConverter::Options options;
    options.melody = {{1}};
    const auto result = MidiChartConverter::Convert(midi, options);
    const Song song = SongParser::ParseSong(result.chartJson);
    const TempoMap tempo(midi);

    std::multimap<std::pair<std::string, long>, int> expected;  // (name, microseconds)
    for (const MidiFile::Note& note : midi.notes) {
        if (note.channel == 9) continue;
        const std::string name = MidiChartConverter::NoteName(MidiChartConverter::FoldIntoRange(note.key));
        expected.insert({{name, std::lround(tempo.Seconds(note.startTick) * 1e4)}, 0});
    }
    size_t heard = 0;
    for (const Chord& chord : song.chordList) {
        for (const Note& note : chord.noteList) {
            const long time = std::lround((static_cast<double>(chord.startTime) + note.delay) * 1e4);
            auto found = expected.find({note.key, time});
            ASSERT_NE(found, expected.end()) << note.key << " at " << time / 1e4 << " s is not in the file";
            expected.erase(found);
            EXPECT_GE(note.delay, 0.0f);
            ++heard;
        }
    }
    EXPECT_TRUE(expected.empty()) << expected.size() << " notes of the file are missing";
    EXPECT_EQ(heard, static_cast<size_t>(result.summary.notes));
    EXPECT_EQ(result.summary.drumNotes, 1);
    // Neither the conductor (no name) nor "Melody" names the song: the file's name does.
    EXPECT_EQ(result.summary.name, "Imported song");
    // The key change (and the tempo change) is a section boundary: a speed-up there, and more spread
    // over the song so a clear earns every tier. A speed-up sits on a tile: the first one after it.
    const int changeRow =
        static_cast<int>(SongParser::RoundEven(static_cast<float>(tempo.Seconds(1920)) * 4)) + 3;
    const auto tileAfter = std::find_if(song.chordList.begin(), song.chordList.end(),
                                        [&](const Chord& c) { return c.startRow >= changeRow; });
    ASSERT_NE(tileAfter, song.chordList.end());
    EXPECT_GE(song.speedUpRowList.size(), 3u);
    EXPECT_NE(std::find(song.speedUpRowList.begin(), song.speedUpRowList.end(), tileAfter->startRow),
              song.speedUpRowList.end());
}

TEST(MidiChartConverterTest, HeaderTempoFollowsTheDensity) {
    const auto sparse = Convert(Melody({{72}, {74}, {76}, {77}}, 4 * kRowTicks, kRowTicks));
    std::vector<std::vector<int>> run;
    for (int i = 0; i < 16; ++i) run.push_back({60 + i});
    const auto dense = Convert(Melody(run));
    EXPECT_GT(sparse.summary.slowTempo, dense.summary.slowTempo);
    EXPECT_EQ(sparse.summary.slowTempo, 120) << "slow mode never plays faster than the file";
    const Song song = Parse(dense);
    EXPECT_EQ(song.modeList.at(ModeType::Slow).bpm, dense.summary.slowTempo);
    EXPECT_GT(song.modeList.at(ModeType::Fast).bpm, song.modeList.at(ModeType::Slow).bpm);
}

TEST(MidiChartConverterTest, FilesWithNothingToPlayAreRefused) {
    EXPECT_THROW(Convert(MidiBuilder::File(0, 480, {Track().Chunk()})), MidiError);
    EXPECT_THROW(Convert(MidiBuilder::File(0, 480, {Track().On(0, 36, 90, 9).Off(240, 36, 9).Chunk()})),
                 MidiError);
    MidiChartConverter::Options options;
    options.melody = {{3}};
    EXPECT_THROW(Convert(Melody({{72}}), options), MidiError);
}

// A note never released until hours later (or a tempo of hours per beat) would make a chart its reader
// refuses: the import says so instead of writing it.
TEST(MidiChartConverterTest, PiecesLongerThanAChartCanHoldAreRefused) {
    const Bytes heldForDays = MidiBuilder::File(0, 480, {Track().On(0, 72).Off(0x0FFFFFFF, 72).Chunk()});
    const Bytes slowTempo =
        MidiBuilder::File(0, 480, {Track().Tempo(0, 0xFFFFFF).On(0, 72).Off(480 * 6000, 72).Chunk()});
    for (const Bytes& file : {heldForDays, slowTempo}) {
        try {
            Convert(file);
            ADD_FAILURE() << "imported";
        } catch (const MidiError& error) {
            EXPECT_NE(std::string(error.what()).find("past the 86400 s a chart can hold"), std::string::npos)
                << error.what();
        }
    }
    // Just inside the bound still imports, and the game reads the chart.
    const Bytes long_ = MidiBuilder::File(0, 480, {Track().On(0, 72).Off(480 * 2 * 3600, 72).Chunk()});
    EXPECT_NO_THROW(Parse(Convert(long_)));
}

TEST(MidiChartConverterTest, MelodyPartsAreReadAsTracksOrChannelsOfThem) {
    using P = std::vector<std::pair<int, int>>;
    const std::vector<std::pair<std::string, P>> good = {
        {"2", {{2, -1}}}, {"2,3", {{2, -1}, {3, -1}}}, {"0:2", {{0, 1}}}, {"1,0:16", {{1, -1}, {0, 15}}}};
    for (const auto& [text, parts] : good) {
        std::vector<MidiChartConverter::Part> read;
        ASSERT_TRUE(MidiChartConverter::ParseParts(text, read)) << text;
        P got;
        for (const auto& p : read) got.push_back({p.track, p.channel});
        EXPECT_EQ(got, parts) << text;
    }
    for (const char* bad : {"", "x", "1,", ",1", "-1", "0:0", "0:17", "1:2:3", "2 ,3", "99999999999"}) {
        std::vector<MidiChartConverter::Part> read = {{7}};
        EXPECT_FALSE(MidiChartConverter::ParseParts(bad, read)) << bad;
        EXPECT_EQ(read.size(), 1u) << "left as it was";
    }
}
