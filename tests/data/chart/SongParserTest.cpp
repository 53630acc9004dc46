/*
 * These tests turn small lists of chart entries into JSON text, pass it to SongParser::ParseSong
 * and compare the Song that comes back, or the error message, with values worked out by hand.
 * Entry, EntriesJson and Chart build the text, while OnlyChord and ParseError reduce the result to
 * one chord or one string. Later tests write raw JSON instead, where a key must be missing or have
 * the wrong type. The tests share no state, so their order does not matter. Times and durations
 * were mostly picked to land on or near rounding limits, so changing one usually means working out
 * its expected row or length again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/chart/SongParseError.h"
#include "data/chart/SongParser.h"

namespace {

// A chart entry with its numbers as raw JSON tokens, so tests can use any text form.
struct Entry {
    // Goes between quotes without escaping, so a quote or backslash here would change or break the
    // JSON around it.
    std::string name;
    // Pasted into the JSON without quotes. A test that wants a JSON string must bring its own, as
    // "\"0.625\"" does.
    std::string time;
    // A quarter times four is 1, which gives a normal tile of length 1, so tests that care only
    // about names and times can leave it out. The key is still written for ordinary notes, because
    // an entry without a duration fails the parse.
    std::string duration = "0.25";
};

// The comma goes before every entry but the first, so an empty list gives a valid "[]".
std::string EntriesJson(const std::vector<Entry>& entries) {
    std::string out = "[";
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) out += ",";
        out += "{\"name\":\"" + entries[i].name + "\",\"time\":" + entries[i].time +
               ",\"duration\":" + entries[i].duration + "}";
    }
    return out + "]";
}

std::string Chart(const std::vector<Entry>& entries, const std::string& slow = "110,4",
                  const std::string& fast = "130,6") {
    return "{\"header\":{\"name\":\"Test\",\"slow\":\"" + slow + "\",\"fast\":\"" + fast +
           "\"},\"tracks\":[{\"notes\":" + EntriesJson(entries) + "}]}";
}

// Uses EXPECT because googletest's ASSERT macros can return only from functions that return void.
// The test therefore goes on after a wrong count, and the empty check keeps front() from being
// called on an empty list.
Chord OnlyChord(const std::vector<Entry>& entries) {
    const Song song = SongParser::ParseSong(Chart(entries));
    EXPECT_EQ(song.chordList.size(), 1u);
    return song.chordList.empty() ? Chord{} : song.chordList.front();
}

// Catches SongParseError alone. An exception of another type escapes to googletest and fails the
// test, which pins down the type the parser throws as well as the text.
std::string ParseError(const std::string& text) {
    try {
        SongParser::ParseSong(text);
    } catch (const SongParseError& error) {
        return error.what();
    }
    // Matches none of the expected messages, so a chart that parses when it should fail shows up
    // as a mismatch.
    return "(no error)";
}

// Ties go to the even neighbour, so 2.5 gives 2 while 3.5 gives 4. Rounding halves away from zero
// would give 3 for 2.5 and -3 for -2.5. The values 0.49 and 0.51 check that only exact halves get
// this treatment.
TEST(GameplaySongParser, RoundEvenSendsExactHalvesToTheEvenNeighbour) {
    // 16777216 is 2 to the power 24, above which a float can no longer hold every whole number,
    // and it must come back unchanged. For -0.5 a result of negative zero also passes, because it
    // compares equal to 0.
    const std::vector<std::pair<float, float>> cases = {
        {0.5f, 0.0f},
        {1.5f, 2.0f},
        {2.5f, 2.0f},
        {3.5f, 4.0f},
        {-0.5f, 0.0f},
        {-1.5f, -2.0f},
        {-2.5f, -2.0f},
        {0.49f, 0.0f},
        {0.51f, 1.0f},
        {1.96f, 2.0f},
        {-0.6f, -1.0f},
        {7.0f, 7.0f},
        {16777216.0f, 16777216.0f},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(SongParser::RoundEven(value), expected) << value;
}

// Time 0.625 gives 2.5, which rounds to 2 and lands on row 5, and 0.875 gives 3.5, which rounds to
// 4 and lands on row 7. Because of the ties, 0.375 (1.5, rounded up to 2) shares row 5 with 0.625.
// The offset of 3 puts a marker at time 0 on row 3.
TEST(GameplaySongParser, MarkerRowIsRoundEvenOfTimeTimesFourPlusThree) {
    struct Case {
        const char* time;
        int row;
    };
    const std::vector<Case> cases = {
        {"0", 3},
        {"0.625", 5},
        {"0.875", 7},
        {"0.125", 3},
        {"0.375", 5},
        {"1.1", 7},
        {"0.1875", 4},
        {"\"0.625\"", 5},
        {"2.5e-1", 4},
        {"1E1", 43},
        // 0.62500001 is 0.625 in single precision (2.5 -> row 5); in double it would give row 6.
        {"0.62500001", 5},
    };
    for (const Case& c : cases) {
        // C0 is a tile marker, so a single entry is enough to get exactly one chord, and its row
        // depends on the time token alone.
        const Chord chord = OnlyChord({{"C0", c.time}});
        EXPECT_EQ(chord.startRow, c.row) << c.time;
    }
}

// The same product, duration times four, is used in two ways. Cut down to a whole number it picks
// the kind, long from 2 up, and rounded half to even it gives the length. For F0 with 0.375 the
// product is 1.5, which cuts to 1 and rounds to 2, so the tile is Normal_Big with length 2. C0 and
// E0 give the plain kinds, D0 the double ones and F0 the big ones.
TEST(GameplaySongParser, TileKindFollowsMarkerNameAndTruncatedDuration) {
    struct Case {
        const char* name;
        const char* duration;
        TileGenerateType type;
        int length;
    };
    const std::vector<Case> cases = {
        {"C0", "0.25", TileGenerateType::Normal, 1},
        {"C0", "0.49", TileGenerateType::Normal, 2},  // 1.96 truncates to 1, rounds to 2
        {"C0", "0.5", TileGenerateType::Long, 2},
        {"E0", "0.75", TileGenerateType::Long, 3},
        {"E0", "0.3", TileGenerateType::Normal, 1},
        {"C0", "0", TileGenerateType::Normal, 0},
        {"C0", "0.4999", TileGenerateType::Normal, 2},
        // 0.49999999 is 0.5 in single precision, so the product is exactly 2: long.
        {"C0", "0.49999999", TileGenerateType::Long, 2},
        {"D0", "0.25", TileGenerateType::Normal_Double, 1},
        {"D0", "1", TileGenerateType::Long_Double, 4},
        {"F0", "0.25", TileGenerateType::Normal_Big, 1},
        {"F0", "0.375", TileGenerateType::Normal_Big, 2},
        {"F0", "0.5", TileGenerateType::Long_Big, 2},
        {"F0", "\"2\"", TileGenerateType::Long_Big, 8},
    };
    for (const Case& c : cases) {
        // The time stays at 1 for every case, so the startTime check below also shows that neither
        // the name nor the duration shifts the start.
        const Chord chord = OnlyChord({{c.name, "1", c.duration}});
        EXPECT_EQ(chord.tileGenerateType, c.type) << c.name << " " << c.duration;
        EXPECT_EQ(chord.length, c.length) << c.name << " " << c.duration;
        EXPECT_EQ(chord.startTime, 1.0f);
    }
}

// Each pair is read as two integers, then 10 is added to the first and 2 to the second: "100,3"
// gives bpm 110 and ppq 5. Spaces around a number, a plus sign and a negative step are accepted.
// Anything after the second number is ignored, so "110,4,9" reads like "110,4" and the trailing
// comma in "0,0," does no harm.
TEST(GameplaySongParser, HeaderPairsGiveTempoPlusTenAndStepPlusTwo) {
    struct Case {
        const char* slow;
        const char* fast;
        int slowBpm, slowPpq, fastBpm, fastPpq;
    };
    const std::vector<Case> cases = {
        {"100,3", "140,6", 110, 5, 150, 8},
        {"110,4", "110,4", 120, 6, 120, 6},
        {" 90 , 2 ", "+120,-1", 100, 4, 130, 1},
        {"110,4,9", "0,0,", 120, 6, 10, 2},
    };
    for (const Case& c : cases) {
        // The chart has no entries, so nothing but the header can make a case fail.
        const Song song = SongParser::ParseSong(Chart({}, c.slow, c.fast));
        ASSERT_EQ(song.modeList.size(), 2u);
        const GameMode& slow = song.modeList.at(ModeType::Slow);
        const GameMode& fast = song.modeList.at(ModeType::Fast);
        EXPECT_EQ(slow.type, ModeType::Slow);
        EXPECT_EQ(slow.bpm, c.slowBpm) << c.slow;
        EXPECT_EQ(slow.ppq, c.slowPpq) << c.slow;
        EXPECT_EQ(slow.line, 4);
        EXPECT_EQ(slow.songPlayCount, 1);
        EXPECT_EQ(fast.type, ModeType::Fast);
        EXPECT_EQ(fast.bpm, c.fastBpm) << c.fast;
        EXPECT_EQ(fast.ppq, c.fastPpq) << c.fast;
        EXPECT_EQ(fast.line, 4);
        EXPECT_EQ(fast.songPlayCount, 2);
        // Slow has to come first when the modes are walked in order. The chart tool's test relies
        // on the same order when it reads modes[0] as Slow.
        EXPECT_EQ(song.modeList.begin()->first, ModeType::Slow);
        EXPECT_EQ(song.name, "Test");
    }
}

TEST(GameplaySongParser, EmptyTracksGiveTwoModesAndNothingElse) {
    const Song song =
        SongParser::ParseSong(R"({"header":{"name":"Empty","slow":"100,3","fast":"120,4"},"tracks":[]})");
    EXPECT_EQ(song.name, "Empty");
    EXPECT_EQ(song.modeList.size(), 2u);
    EXPECT_TRUE(song.speedUpRowList.empty());
    EXPECT_TRUE(song.chordList.empty());

    // This chart has one track whose notes array is empty, unlike the chart above, which has no
    // track at all. Both must parse without an error.
    const Song noEntries = SongParser::ParseSong(Chart({}));
    EXPECT_TRUE(noEntries.chordList.empty());
}

// A missing name is allowed, but a name that is present and not a string is an error, as the null
// name in the failure table shows. A track without a notes key likewise counts as having no
// entries, while notes of the wrong type fail.
TEST(GameplaySongParser, MissingNameOrNotesReadAsEmpty) {
    const Song unnamed = SongParser::ParseSong(R"({"header":{"slow":"100,3","fast":"120,4"},"tracks":[]})");
    EXPECT_EQ(unnamed.name, "");
    EXPECT_EQ(unnamed.modeList.size(), 2u);

    // The last track has no notes: no chords, even though the first track has some.
    const Song silent =
        SongParser::ParseSong(R"({"header":{"name":"N","slow":"100,3","fast":"120,4"},"tracks":[)"
                              R"({"notes":[{"name":"C0","time":0,"duration":0.25}]},{"name":"Conductor"}]})");
    EXPECT_TRUE(silent.chordList.empty());
    EXPECT_TRUE(silent.speedUpRowList.empty());
}

TEST(GameplaySongParser, OnlyTheLastTrackIsRead) {
    // The first track would fail on its own; it is never looked at.
    const std::string text =
        R"({"header":{"name":"Two","slow":"100,3","fast":"120,4"},"tracks":[)"
        R"({"notes":[{"name":"C0","time":"broken"}, {"name":"D0","time":0,"duration":1}]},)"
        R"({"notes":[{"name":"F0","time":2,"duration":0.25},{"name":"A4","time":2,"duration":0.25}]}]})";
    const Song song = SongParser::ParseSong(text);
    // ASSERT stops the test here, because the lines below index into the list and would read past
    // its end if it were empty.
    ASSERT_EQ(song.chordList.size(), 1u);
    EXPECT_EQ(song.chordList[0].tileGenerateType, TileGenerateType::Normal_Big);
    // Time 2 times four is 8, plus 3 makes row 11. A chord from the first track's D0 at time 0
    // would sit on row 3.
    EXPECT_EQ(song.chordList[0].startRow, 11);
    ASSERT_EQ(song.chordList[0].noteList.size(), 1u);
    EXPECT_EQ(song.chordList[0].noteList[0].key, "A4");
}

// Entries are walked in chart order, not sorted by time. A tile marker opens a chord, later notes
// join it, and a speed-up marker or another octave-0 name closes it until the next tile marker. A
// note's delay is its time minus the marker's, so F#5 at 1.25 under D0 at 1.5 gets -0.25.
TEST(GameplaySongParser, NotesBelongToTheTileMarkerBeforeThem) {
    const Song song = SongParser::ParseSong(Chart({
        {"C4", "0"},  // before any marker: no chord
        {"C0", "0"},  // marker at time 0: row 3, delays are the notes' times
        {"C4", "0"},
        {"E4", "0.125"},
        {"G4", "0.5"},
        {"C0-1", "1"},  // speed-up marker; the note after it belongs to no chord
        {"A4", "1"},
        {"D0", "1.5"},
        {"F#5", "1.25"},  // a note earlier than its marker keeps a negative delay
        {"D#3", "1.75"},
        {"G0", "2"},  // an octave-0 name that is no marker ends the chord's notes
        {"B4", "2"},
        {"F0", "2.25"},
    }));
    // C0, D0 and F0 each open a chord. C0-1 opens none although its name begins with C0, so the
    // "-1" ending has to win over the marker name.
    ASSERT_EQ(song.chordList.size(), 3u);
    const Chord& first = song.chordList[0];
    EXPECT_EQ(first.startRow, 3);
    ASSERT_EQ(first.noteList.size(), 3u);
    EXPECT_EQ(first.noteList[0].key, "C4");
    EXPECT_EQ(first.noteList[0].delay, 0.0f);
    EXPECT_EQ(first.noteList[1].key, "E4");
    EXPECT_EQ(first.noteList[1].delay, 0.125f);
    EXPECT_EQ(first.noteList[2].delay, 0.5f);

    const Chord& second = song.chordList[1];
    EXPECT_EQ(second.tileGenerateType, TileGenerateType::Normal_Double);
    ASSERT_EQ(second.noteList.size(), 2u);
    EXPECT_EQ(second.noteList[0].key, "F#5");
    EXPECT_EQ(second.noteList[0].delay, -0.25f);
    EXPECT_EQ(second.noteList[1].key, "D#3");
    EXPECT_EQ(second.noteList[1].delay, 0.25f);

    // F0 is the last entry, so its chord stays empty. B4 came before it, after G0 had closed the
    // D0 chord, and must not move forward into this one.
    EXPECT_TRUE(song.chordList[2].noteList.empty());
    // C0-1 stands at time 1, so its row is 4 plus 3, by the same formula as tile markers.
    EXPECT_EQ(song.speedUpRowList, std::vector<int32_t>({7}));
}

// The second ParseSong overload also reports entries that ended up in no chord and are no marker,
// without failing the chart. After C0, the name B0 closes the chord and is reported itself, and so
// is the C5 that follows it, which gives indices 1 and 2. Speed-up markers such as C0-1 and G-1
// are used, so they are not reported, but a note right after one is.
TEST(GameplaySongParser, EntriesAtMarkerPositionsThatAreNoMarkersAreSkipped) {
    struct Case {
        std::vector<Entry> entries;
        std::vector<int> skippedIndices;
        size_t chords;
    };
    const std::vector<Case> cases = {
        {{{"C4", "0"}, {"E4", "0"}, {"C0", "1"}}, {0, 1}, 1},
        {{{"G0", "0"}, {"A0", "0"}, {"B0", "0"}, {"E0", "1"}}, {0, 1, 2}, 1},
        {{{"C0", "0"}, {"B0", "0.25"}, {"C5", "0.25"}, {"C0", "0.5"}}, {1, 2}, 2},
        {{{"C0-1", "0"}, {"C5", "0"}, {"D0", "0.5"}, {"G-1", "1"}}, {1}, 1},
        {{{"", "0"}, {"C0", "0.5"}, {"", "0.5"}}, {0}, 1},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that each case starts with an empty list and indices from an
        // earlier chart cannot leak in.
        std::vector<SongParser::SkippedEntry> skipped;
        const Song song = SongParser::ParseSong(Chart(c.entries), skipped);
        std::vector<int> indices;
        for (const auto& entry : skipped) indices.push_back(entry.index);
        EXPECT_EQ(indices, c.skippedIndices) << Chart(c.entries);
        EXPECT_EQ(song.chordList.size(), c.chords) << Chart(c.entries);
    }
}

// A name ending in "-1" counts as a speed-up marker whatever stands before it, even nothing. Rows
// stay in the order of the entries: times 10, 0.625, 2 and 0.875 give 43, 5, 11 and 7, neither
// sorted nor grouped. The two C0 entries between them still become chords.
TEST(GameplaySongParser, SpeedUpRowsKeepChartOrder) {
    const Song song = SongParser::ParseSong(
        Chart({{"C-1", "10"}, {"C0", "0"}, {"x-1", "0.625"}, {"-1", "2"}, {"C0", "3"}, {"A#-1", "0.875"}}));
    EXPECT_EQ(song.speedUpRowList, std::vector<int32_t>({43, 5, 11, 7}));
    EXPECT_EQ(song.chordList.size(), 2u);
}

// A number may be a JSON number or a string holding one, with spaces around it or a leading plus
// sign. Time 1.5 gives 6 plus 3, row 9, and duration 0.5 gives exactly 2, the shortest long tile.
// The delays are 1.625 and 1.75 less 1.5.
TEST(GameplaySongParser, NumbersReadFromTheirTextIncludingStrings) {
    const Chord chord = OnlyChord({{"C0", "\" 1.5 \"", "\"+0.5\""}, {"C4", "\"1.625\""}, {"E4", "1.75e0"}});
    EXPECT_EQ(chord.startRow, 9);
    EXPECT_EQ(chord.tileGenerateType, TileGenerateType::Long);
    ASSERT_EQ(chord.noteList.size(), 2u);
    EXPECT_EQ(chord.noteList[0].delay, 0.125f);
    EXPECT_EQ(chord.noteList[1].delay, 0.25f);
    // A value too small for a float reads as zero.
    EXPECT_EQ(OnlyChord({{"C0", "1e-50"}}).startRow, 3);
}

// Messages begin with the path of the faulty element, with indices counted from 0. Each expected
// text is only a part of the message, so wording after that part can change without breaking a
// case.
TEST(GameplaySongParser, FailuresNameWhatIsWrongAndWhere) {
    // A valid header without the outer braces, so cases can add a tracks value after it and be
    // sure that the failure comes from there.
    const std::string header = R"("header":{"name":"N","slow":"100,3","fast":"120,4"})";
    // Makes the given array the only track's notes, which is why the expected paths start with
    // tracks[0].notes.
    const auto withNotes = [&](const std::string& notes) {
        return "{" + header + R"(,"tracks":[{"notes":)" + notes + "}]}";
    };
    struct Case {
        std::string text;
        std::string message;
    };
    // Several limits meet here. 1e39 fits a double but not a float, while 1e400 is too large even
    // for a double and is refused while the JSON is read. A duration of 6e8 times four is 2.4
    // billion, more than a 32-bit integer holds. Tempo limits apply to the written number, before
    // 10 is added: -9 to 990 becomes 1 to 1000, so 995 would give 1005 and fails. In the same way
    // steps from -2 to 998 become 0 to 1000.
    const std::vector<Case> cases = {
        {"", "invalid JSON"},
        {"not json", "invalid JSON: parse error at line 1, column 2"},
        {"{" + header + R"(,"tracks":[)", "invalid JSON"},
        {"[1,2]", "top level: expected a JSON object"},
        {R"({"tracks":[]})", "top level: missing key \"header\""},
        {"{" + header + "}", "top level: missing key \"tracks\""},
        {R"({"header":[],"tracks":[]})", "header: expected an object, found an array"},
        {R"({"header":{"name":null,"slow":"1,2","fast":"1,2"},"tracks":[]})",
         "header.name: expected a string"},
        {R"({"header":{"name":"N","fast":"1,2"},"tracks":[]})", "header: missing key \"slow\""},
        {R"({"header":{"name":"N","slow":"1,2"},"tracks":[]})", "header: missing key \"fast\""},
        {R"({"header":{"name":"N","slow":"110","fast":"1,2"},"tracks":[]})",
         "header.slow: \"110\" is not two integers"},
        {R"({"header":{"name":"N","slow":"a,4","fast":"1,2"},"tracks":[]})", "header.slow: \"a,4\""},
        {R"({"header":{"name":"N","slow":"1,2","fast":"1,4.5"},"tracks":[]})", "header.fast: \"1,4.5\""},
        {R"({"header":{"name":"N","slow":"1,2","fast":110},"tracks":[]})", "header.fast: \"110\""},
        {R"({"header":{"name":"N","slow":"2147483647,1","fast":"1,2"},"tracks":[]})",
         "header.slow: \"2147483647,1\" is out of range"},
        {R"({"header":{"name":"N","slow":"99999999999,1","fast":"1,2"},"tracks":[]})", "header.slow"},
        {"{" + header + R"(,"tracks":{}})", "tracks: expected an array"},
        {"{" + header + R"(,"tracks":[1]})", "tracks[0]: expected an object"},
        {"{" + header + R"(,"tracks":[{"notes":[]},"x"]})", "tracks[1]: expected an object, found \"x\""},
        {"{" + header + R"(,"tracks":[{"notes":{}}]})", "tracks[0].notes: expected an array"},
        {withNotes(R"([{"name":"C0","time":0,"duration":1},7])"),
         "tracks[0].notes[1]: expected an object, found 7"},
        {withNotes(R"([{"time":0,"duration":1}])"), "tracks[0].notes[0]: missing key \"name\""},
        {withNotes(R"([{"name":"C0","duration":1}])"), "tracks[0].notes[0]: missing key \"time\""},
        {withNotes(R"([{"name":"C0","time":0}])"), "tracks[0].notes[0]: missing key \"duration\""},
        {withNotes(R"([{"name":"C0","time":0,"duration":1},{"name":"C4","time":1}])"),
         "tracks[0].notes[1]: missing key \"duration\""},
        {withNotes(R"([{"name":true,"time":0,"duration":1}])"),
         "tracks[0].notes[0].name: expected a string, found true"},
        {withNotes(R"([{"name":"C0","time":"abc","duration":1}])"),
         "tracks[0].notes[0].time: \"abc\" is not a number"},
        {withNotes(R"([{"name":"C0","time":0,"duration":"1,5"}])"), "tracks[0].notes[0].duration: \"1,5\""},
        {withNotes(R"([{"name":"C0","time":null,"duration":1}])"),
         "tracks[0].notes[0].time: expected a number, found null"},
        {withNotes(R"([{"name":"C0","time":[1],"duration":1}])"),
         "tracks[0].notes[0].time: expected a number, found an array"},
        {withNotes(R"([{"name":"C0","time":"nan","duration":1}])"), "tracks[0].notes[0].time: \"nan\""},
        {withNotes(R"([{"name":"C0","time":"inf","duration":1}])"), "tracks[0].notes[0].time: \"inf\""},
        {withNotes(R"([{"name":"C0","time":"0x10","duration":1}])"), "tracks[0].notes[0].time: \"0x10\""},
        {withNotes(R"([{"name":"C0","time":"","duration":1}])"), "tracks[0].notes[0].time: \"\" is not"},
        {withNotes(R"([{"name":"C0","time":0,"duration":1e39}])"),
         "tracks[0].notes[0].duration: \"1e39\" is too large for a 32-bit float"},
        {withNotes(R"([{"name":"C0","time":0,"duration":1e400}])"), "invalid JSON: number overflow"},
        {withNotes(R"([{"name":"C0","time":1e30,"duration":1}])"),
         "tracks[0].notes[0].time: 1e30 is out of range"},
        {withNotes(R"([{"name":"F0","time":0,"duration":6e8}])"),
         "tracks[0].notes[0].duration: 6e8 is out of range"},
        {withNotes(R"([{"name":"C-1","time":-6e8,"duration":1}])"),
         "tracks[0].notes[0].time: -6e8 is out of range"},
        // Times before the start and lengths below zero put tiles where the board cannot hold them.
        {withNotes(R"([{"name":"C0","time":-0.125,"duration":1}])"),
         "tracks[0].notes[0].time: -0.125 is out of range (0 to 86400)"},
        {withNotes(R"([{"name":"C0","time":0,"duration":-1}])"),
         "tracks[0].notes[0].duration: -1 is out of range"},
        {withNotes(R"([{"name":"C0","time":86400.5,"duration":1}])"), "tracks[0].notes[0].time: 86400.5"},
        // Tempos: 0 never moves the board, a negative step slows it to a stop, 5000 passes rows in a frame.
        {R"({"header":{"name":"N","slow":"-10,2","fast":"1,2"},"tracks":[]})",
         "header.slow: \"-10,2\" is out of range (the tempo must be -9 to 990, the step -2 to 998)"},
        // The range said is the range of the written numbers: 995 is past it, though under 1000.
        {R"({"header":{"name":"N","slow":"995,2","fast":"1,2"},"tracks":[]})",
         "header.slow: \"995,2\" is out of range (the tempo must be -9 to 990"},
        {R"({"header":{"name":"N","slow":"-20,2","fast":"1,2"},"tracks":[]})",
         "header.slow: \"-20,2\" is out"},
        {R"({"header":{"name":"N","slow":"1,2","fast":"100,-3"},"tracks":[]})",
         "header.fast: \"100,-3\" is out"},
        {R"({"header":{"name":"N","slow":"4991,2","fast":"1,2"},"tracks":[]})",
         "header.slow: \"4991,2\" is out"},
        {R"({"header":{"name":"N","slow":"1,999","fast":"1,2"},"tracks":[]})",
         "header.slow: \"1,999\" is out"},
        // Whatever the chart holds, the message stays one line.
        {"{" + header + R"(,"tracks":[{"notes":[{"name":"C0","time":"1\n2","duration":1}]}]})",
         "tracks[0].notes[0].time: \"1\\n2\" is not a number"},
        {std::string(200, '[') + std::string(200, ']'), "invalid JSON: nested deeper than 64"},
    };
    for (const Case& c : cases) {
        // A case that parses by mistake yields "(no error)" here, and the failure output then
        // prints the chart with both texts.
        const std::string message = ParseError(c.text);
        EXPECT_NE(message.find(c.message), std::string::npos)
            << "chart: " << c.text << "\nexpected: " << c.message << "\nactual: " << message;
        // Text quoted from a chart could carry a line break into the message, so every case is
        // checked for one, not only the case written with "\n" in its time.
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

TEST(GameplaySongParser, ErrorInAnEntryIsReportedEvenWhereNoChordWouldRead) {
    // A stray note with a bad time still makes the chart fail: every entry is checked.
    const std::string message = ParseError(Chart({{"C0", "0"}, {"C4", "\"soon\""}}));
    EXPECT_NE(message.find("tracks[0].notes[1].time"), std::string::npos) << message;
}

}  // namespace
