// How an imported chart is shaped from music as people write and play it: chords rolled or uneven,
// lead-ins and long silences, short tunes, and files built to be costly.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/chart/SongParser.h"
#include "data/chart/midi/MelodyCoverage.h"
#include "data/chart/midi/MidiChartConverter.h"
#include "data/chart/midi/MidiError.h"
#include "data/chart/midi/MidiFile.h"
#include "tests/data/chart/midi/MidiBuilder.h"

namespace {
using Bytes = MidiBuilder::Bytes;
using Timed = MidiBuilder::Timed;
constexpr uint32_t kQuarter = 480;  // half a second at 120 bpm

MidiChartConverter::Result Convert(const Bytes& file, MidiChartConverter::Options options = {}) {
    return MidiChartConverter::Convert(MidiFile::Read(file), options);
}

Bytes OneTrack(const std::vector<Timed>& notes) {
    return MidiBuilder::File(0, 480, {MidiBuilder::FromNotes(notes).Chunk()});
}

// A rising line of `count` quarter notes from `start` ticks on.
std::vector<Timed> Line(int count, uint32_t start = 0, int firstKey = 72) {
    std::vector<Timed> notes;
    for (int i = 0; i < count; ++i)
        notes.push_back({start + static_cast<uint32_t>(i) * kQuarter, kQuarter - 40, firstKey + i % 5});
    return notes;
}
}  // namespace

// Sixteen four-note chords (a bass and a triad an octave above it, topped by the tune's note): exact,
// rolled as a hand plays them, or with the bass a tick early, in the tune's track or in one of its own.
TEST(MidiChartShapeTest, ChordsAsPeoplePlayThemMakeBigTilesAndKeepTheirRoll) {
    struct Case {
        const char* what;
        int roll;       // ticks between successive notes of a chord, lowest first
        int bassEarly;  // ticks the bass comes before the others
        bool bassOwnTrack;
    };
    const std::vector<Case> cases = {
        {"tick-exact", 0, 0, false},
        {"rolled by 5 ticks a note (7 ms at 120 bpm, 480 ticks a quarter)", 5, 0, false},
        {"rolled by 20 ticks a note (21 ms; 63 ms over the chord)", 20, 0, false},
        {"the bass a tick early", 0, 1, false},
        {"the bass a tick early, in a track of its own", 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Timed> upper, bass;
        for (uint32_t i = 0; i < 16; ++i) {
            const uint32_t at = 10 + i * kQuarter;
            bass.push_back({at - c.bassEarly, kQuarter - 40, 48});
            const int keys[] = {60, 64, 67, 72 + static_cast<int>(i % 3)};
            for (int s = 0; s < 4; ++s)
                upper.push_back(
                    {at + static_cast<uint32_t>(s * c.roll), kQuarter - 40 - s * c.roll, keys[s]});
        }
        Bytes file;
        if (c.bassOwnTrack) {
            file = MidiBuilder::File(1, 480,
                                     {MidiBuilder::FromNotes(upper, "Right").Chunk(),
                                      MidiBuilder::FromNotes(bass, "Left").Chunk()});
        } else {
            upper.insert(upper.end(), bass.begin(), bass.end());
            file = OneTrack(upper);
        }
        MidiChartConverter::Options options;
        options.melody = {{0}};
        const auto result = Convert(file, options);
        const Song song = SongParser::ParseSong(result.chartJson);
        ASSERT_EQ(song.chordList.size(), 16u) << result.summary.ToString();
        for (const Chord& chord : song.chordList) {
            EXPECT_TRUE(chord.tileGenerateType == TileGenerateType::Normal_Big) << chord.startRow;
            ASSERT_EQ(chord.noteList.size(), 5u);
            // Each note keeps its own moment: the roll is still heard.
            std::vector<float> delays;
            for (const Note& note : chord.noteList) delays.push_back(note.delay);
            std::sort(delays.begin(), delays.end());
            const float tick = 0.5f / 480;
            EXPECT_NEAR(delays.back(), (c.roll * 3 + c.bassEarly) * tick, 1e-5f);
            EXPECT_NEAR(delays.front(), 0.0f, 1e-6f);
        }
    }
}

// A melody an eighth apart never merges into chords however the window is set: onsets a row apart
// stay tiles of their own.
TEST(MidiChartShapeTest, OnsetsARowApartAreNeverOneChord) {
    std::vector<Timed> notes;
    for (uint32_t i = 0; i < 16; ++i)
        notes.push_back({i * kQuarter / 2, kQuarter / 2, 72 + static_cast<int>(i % 4)});
    const Song song = SongParser::ParseSong(Convert(OneTrack(notes)).chartJson);
    EXPECT_EQ(song.chordList.size(), 16u);
}

TEST(MidiChartShapeTest, TheLeadInIsDroppedAndLongSilencesClosed) {
    // 4.9 s of nothing before the first note.
    const auto late = Convert(OneTrack(Line(16, 4704)));
    const Song lateSong = SongParser::ParseSong(late.chartJson);
    EXPECT_LE(lateSong.chordList.front().startTime, 0.5f);
    EXPECT_NEAR(late.summary.leadInDropped, 4.4, 1e-6);
    EXPECT_NEAR(lateSong.chordList[1].startTime - lateSong.chordList[0].startTime, 0.5f, 1e-5f);

    // Twenty minutes of silence between two phrases: closed to a short rest, the phrases unchanged.
    std::vector<Timed> notes = Line(8);
    const uint32_t after = 8 * kQuarter + 20 * 60 * 2 * kQuarter;
    for (const Timed& n : Line(8, after)) notes.push_back(n);
    const auto gap = Convert(OneTrack(notes));
    const Song gapSong = SongParser::ParseSong(gap.chartJson);
    ASSERT_EQ(gapSong.chordList.size(), 16u);
    const float rest = gapSong.chordList[8].startTime - gapSong.chordList[7].startTime;
    EXPECT_GE(rest, 2.0f);
    EXPECT_LE(rest, 3.0f);
    EXPECT_LT(gap.summary.slowSeconds, 20.0) << gap.summary.ToString();
    EXPECT_GT(gap.summary.silenceClosed, 1190.0);
    EXPECT_NE(gap.summary.ToString().find("silence cut"), std::string::npos);
    EXPECT_NEAR(gapSong.chordList[15].startTime - gapSong.chordList[8].startTime, 3.5f, 1e-4f);

    // A rest of a few seconds is music and stays.
    std::vector<Timed> breath = Line(8);
    for (const Timed& n : Line(8, 8 * kQuarter + 6 * kQuarter)) breath.push_back(n);
    const Song breathSong = SongParser::ParseSong(Convert(OneTrack(breath)).chartJson);
    EXPECT_NEAR(breathSong.chordList[8].startTime - breathSong.chordList[7].startTime, 3.5f, 1e-4f);
}

// Speed-ups make the tier; a tune too short for a phrase boundary still gets three, on distinct tiles
// after the first, spread over it.
TEST(MidiChartShapeTest, EverySongHasAtLeastThreeSpreadSpeedUps) {
    for (const int count : {4, 8, 16, 32, 200}) {
        SCOPED_TRACE(count);
        const auto result = Convert(OneTrack(Line(count)));
        const Song song = SongParser::ParseSong(result.chartJson);
        ASSERT_EQ(song.chordList.size(), static_cast<size_t>(count));
        ASSERT_GE(song.speedUpRowList.size(), 3u);
        EXPECT_EQ(result.summary.speedUps, static_cast<int>(song.speedUpRowList.size()));
        EXPECT_GT(song.speedUpRowList.front(), song.chordList.front().startRow);
        EXPECT_TRUE(std::is_sorted(song.speedUpRowList.begin(), song.speedUpRowList.end()));
        EXPECT_EQ(std::adjacent_find(song.speedUpRowList.begin(), song.speedUpRowList.end()),
                  song.speedUpRowList.end());
        // Every speed-up sits on a tile's row, so pressing that tile triggers it.
        for (int row : song.speedUpRowList)
            EXPECT_TRUE(std::any_of(song.chordList.begin(), song.chordList.end(), [&](const Chord& chord) {
                return chord.startRow == row;
            })) << row;
        // Spread: the last speed-up lies in the second half of the song.
        EXPECT_GE(song.speedUpRowList.back(), song.chordList[song.chordList.size() / 2].startRow);
    }
}

// Files made to be costly: what the import makes stays within the chart's bounds, or the file is
// refused in one line.
TEST(MidiChartShapeTest, HostileFilesMakeBoundedChartsOrOneLineRefusals) {
    // Bars of one tick (1/128 at one tick a quarter) over billions of ticks, at a tempo so fast the
    // notes still fit a chart.
    MidiBuilder::Track ticks;
    ticks.Tempo(0, 1).Event(0, {0xFF, 0x58, 0x04, 0x01, 0x07, 0x18, 0x08});
    for (int i = 0; i < 40; ++i) ticks.On(0x0FFFFFFF, 60 + i % 12).Off(1, 60 + i % 12);
    const Bytes tinyBars = MidiBuilder::File(0, 1, {ticks.Chunk()});

    // Chords of 128 notes, a row apart, for longer than a chart may hold notes.
    MidiBuilder::Track wall;
    for (int chord = 0; chord < 2000; ++chord) {
        for (int key = 0; key < 128; ++key) wall.On(0, key);
        for (int key = 0; key < 128; ++key) wall.Off(key == 0 ? 240 : 0, key);
    }
    const Bytes chords = MidiBuilder::File(0, 480, {wall.Chunk()});

    // More melody onsets a row apart than a song may have tiles.
    MidiBuilder::Track run;
    for (int i = 0; i < 25000; ++i) run.On(0, 60 + i % 12).Off(120, 60 + i % 12).Event(120, {0xB0, 7, 100});
    const Bytes endless = MidiBuilder::File(0, 480, {run.Chunk()});

    for (const Bytes* file : {&tinyBars, &chords}) {
        const auto result = Convert(*file);
        EXPECT_LT(result.chartJson.size(), 4u * 1024 * 1024);
        const Song song = SongParser::ParseSong(result.chartJson);
        size_t notes = 0;
        for (const Chord& chord : song.chordList) {
            EXPECT_LE(chord.noteList.size(), SongParser::kMaxNotesPerChord);
            notes += chord.noteList.size();
        }
        EXPECT_LE(song.chordList.size(), SongParser::kMaxChords);
        EXPECT_LE(notes, SongParser::kMaxNotes);
        EXPECT_LE(song.speedUpRowList.size(), song.chordList.size());
    }
    EXPECT_GT(Convert(chords).summary.droppedNotes, 0);
    try {
        Convert(endless);
        ADD_FAILURE() << "imported";
    } catch (const MidiError& error) {
        EXPECT_NE(std::string(error.what()).find("20000 tiles"), std::string::npos) << error.what();
    }
}

// A descending line played legato (each note released 60 ms after the next starts) is still a tile a
// note; a note truly held over the next ones is not.
TEST(MidiChartShapeTest, LegatoOverlapsAreNotHeldNotes) {
    std::vector<Timed> legato;
    for (uint32_t i = 0; i < 12; ++i)
        legato.push_back({i * kQuarter, kQuarter + 58, 84 - static_cast<int>(i)});
    EXPECT_EQ(SongParser::ParseSong(Convert(OneTrack(legato)).chartJson).chordList.size(), 12u);

    std::vector<Timed> held = {{0, 8 * kQuarter, 84}};
    for (uint32_t i = 1; i < 8; ++i) held.push_back({i * kQuarter, kQuarter - 40, 72 - static_cast<int>(i)});
    for (uint32_t i = 8; i < 12; ++i) held.push_back({i * kQuarter, kQuarter - 40, 80});
    const Song song = SongParser::ParseSong(Convert(OneTrack(held)).chartJson);
    EXPECT_EQ(song.chordList.size(), 5u) << "the held note's tile, then the four after it";
}

// While the melody rests (an intro, an interlude), the accompaniment keeps the board playing from tiles
// of its own, so no tile gathers seconds of notes and none is left out.
TEST(MidiChartShapeTest, TheAccompanimentPlaysOnWhileTheMelodyRests) {
    std::vector<Timed> tune = Line(8, 16 * kQuarter);                 // enters after 8 s
    for (const Timed& n : Line(8, 40 * kQuarter)) tune.push_back(n);  // and rests 8 s in the middle
    std::vector<Timed> chords;
    for (uint32_t i = 0; i < 96; ++i)
        for (int key : {48, 52, 55})
            chords.push_back({i * kQuarter / 2, kQuarter / 2, key + static_cast<int>(i % 2)});
    const Bytes file = MidiBuilder::File(
        1, 480,
        {MidiBuilder::FromNotes(tune, "Tune").Chunk(), MidiBuilder::FromNotes(chords, "Chords").Chunk()});
    MidiChartConverter::Options options;
    options.melody = {{0}};
    const auto result = Convert(file, options);
    EXPECT_EQ(result.summary.droppedNotes, 0);
    const Song song = SongParser::ParseSong(result.chartJson);
    EXPECT_LE(song.chordList.front().startTime, 0.5f) << "the intro starts at once";
    size_t most = 0;
    float longestWait = 0;
    for (size_t i = 0; i < song.chordList.size(); ++i) {
        most = std::max(most, song.chordList[i].noteList.size());
        if (i > 0)
            longestWait =
                std::max(longestWait, song.chordList[i].startTime - song.chordList[i - 1].startTime);
    }
    EXPECT_LE(most, 12u);
    EXPECT_LE(longestWait, 1.0f);
    // The tune's sixteen notes each still start a tile.
    const MelodyCoverage coverage = MelodyCoverage::Measure(MidiFile::Read(file), {{0}}, song);
    EXPECT_EQ(coverage.onsets, 16);
    EXPECT_EQ(coverage.onTiles, 16);
}
