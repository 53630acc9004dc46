// What one chart may hold: past each bound the chart is refused in one line naming it, at the bound it
// still reads.
#include <gtest/gtest.h>

#include <string>

#include "data/chart/SongParseError.h"
#include "data/chart/SongParser.h"

namespace {
std::string Chart(const std::string& entries) {
    return R"({"header":{"name":"T","slow":"110,4","fast":"130,6"},"tracks":[{"notes":[)" + entries + "]}]}";
}

// The fixed duration of 0.25 equals the time of one row, and the quarter steps used here survive
// the six decimals that to_string writes.
std::string Entry(const char* name, double time) {
    return std::string(R"({"name":")") + name + R"(","time":)" + std::to_string(time) +
           R"(,"duration":0.25})";
}

// `chords` tiles each `rowsApart` rows after the last, each with `notes` notes.
std::string Tiles(size_t chords, size_t notes, double rowsApart = 1) {
    std::string text;
    for (size_t c = 0; c < chords; ++c) {
        // A row takes 0.25, so chord 4 at one row apart starts at 1.0. With rowsApart 0 they all
        // start at time 0, which is row 3.
        const double time = static_cast<double>(c) * rowsApart / 4;
        // C0 is a marker that opens a tile, and the C4 entries at the same time become its notes.
        // The marker itself does not count towards the note limit.
        text += (c ? "," : "") + Entry("C0", time);
        for (size_t n = 0; n < notes; ++n) text += "," + Entry("C4", time);
    }
    return text;
}

// Turns the outcome into text, so that reading and refusing can be compared alike. An exception of
// another type is not caught and fails the test.
std::string Refusal(const std::string& chart) {
    try {
        SongParser::ParseSong(chart);
    } catch (const SongParseError& error) {
        return error.what();
    }
    return "(read)";
}
}  // namespace

TEST(SongParserBounds, ChartsPastWhatTheGameCanHoldAreRefusedInOneLine) {
    struct Case {
        const char* what;
        std::string chart;
        std::string message;  // empty: the chart reads
    };
    const size_t maxChords = SongParser::kMaxChords;
    const size_t perChord = SongParser::kMaxNotesPerChord;
    // Limits are tried at the bound and one past it. The messages spell out 20000, 128 and 4, so
    // changing a limit means changing its text here too. The oversized text is all blanks and no
    // valid JSON, so getting the size message shows that the length is checked before parsing.
    const std::vector<Case> cases = {
        {"as many tiles as allowed", Chart(Tiles(maxChords, 0)), ""},
        {"one tile more", Chart(Tiles(maxChords + 1, 0)), "more than 20000 tiles"},
        {"a tile with as many notes as allowed", Chart(Tiles(2, perChord)), ""},
        {"a tile with one note more", Chart(Tiles(2, perChord + 1)),
         "tracks[0].notes[0]: a tile with more than 128 notes"},
        {"four tiles on one row", Chart(Tiles(4, 1, 0)), ""},
        {"five tiles on one row", Chart(Tiles(5, 1, 0)), "more than 4 tiles start on row 3"},
        {"a text larger than a chart may be", std::string(SongParser::kMaxChartBytes + 1, ' '),
         "MiB a chart may take"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string refusal = Refusal(c.chart);
        if (c.message.empty()) {
            EXPECT_EQ(refusal, "(read)");
        } else {
            EXPECT_NE(refusal.find(c.message), std::string::npos) << refusal;
            EXPECT_EQ(refusal.find('\n'), std::string::npos);
        }
    }
}
