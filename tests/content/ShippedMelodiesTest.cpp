// The shipped charts against the tunes they arrange: the table first_melody_notes.txt holds, for every
// song, the notes its first tiles must sound as they are pressed, checked by ear and score against the
// tune. A chart that drifts from its melody (a wrong octave, a note moved to another beat) fails here,
// read through the game's own chart parser.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/chart/SongParser.h"
#include "tests/support/ProgramRun.h"

namespace fs = std::filesystem;

namespace {

struct MelodyLine {
    int skipped = 0;
    std::vector<std::string> notes;  // "." for a tile of the accompaniment
};

fs::path SourceDir() {
    return fs::path(KEYFALL_CONTENT_DIR).parent_path();
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::map<std::string, MelodyLine> ReadMelodyTable() {
    std::map<std::string, MelodyLine> table;
    std::istringstream lines(ReadText(SourceDir() / "tests" / "content" / "first_melody_notes.txt"));
    std::string line;
    while (std::getline(lines, line)) {
        if (Trim(line).empty() || Trim(line)[0] == '#') continue;
        const auto bar1 = line.find('|');
        const auto bar2 = line.find('|', bar1 + 1);
        if (bar1 == std::string::npos || bar2 == std::string::npos) {
            ADD_FAILURE() << "malformed melody line: " << line;
            continue;
        }
        MelodyLine entry;
        entry.skipped = std::stoi(line.substr(bar1 + 1, bar2 - bar1 - 1));
        std::istringstream notes(line.substr(bar2 + 1));
        for (std::string note; notes >> note;) entry.notes.push_back(note);
        table[Trim(line.substr(0, bar1))] = entry;
    }
    return table;
}

// MIDI number of a chart note name such as C4 or F#5.
std::optional<int> Pitch(const std::string& name) {
    static const std::string letters = "C D EF G A B";
    if (name.size() < 2 || letters.find(name[0]) == std::string::npos || name[0] == ' ') return std::nullopt;
    const bool sharp = name[1] == '#';
    const std::string octave = name.substr(sharp ? 2 : 1);
    if (octave.size() != 1 || !std::isdigit(static_cast<unsigned char>(octave[0]))) return std::nullopt;
    return 12 * (octave[0] - '0' + 1) + static_cast<int>(letters.find(name[0])) + (sharp ? 1 : 0);
}

// The highest note sounding as each tile is pressed.
std::vector<std::string> PressedNotes(const Song& song) {
    std::vector<std::string> pressed;
    for (const Chord& chord : song.chordList) {
        std::string top;
        for (const Note& note : chord.noteList)
            if (note.delay == 0.0f && (top.empty() || Pitch(note.key).value_or(0) > Pitch(top).value_or(0)))
                top = note.key;
        pressed.push_back(top);
    }
    return pressed;
}

std::vector<std::string> SongCharts() {
    const nlohmann::json sheet = nlohmann::json::parse(
        ReadText(fs::path(KEYFALL_CONTENT_DIR) / "Sheets" / "SongSheet.json"), nullptr, false);
    std::vector<std::string> charts;
    if (sheet.is_object() && sheet.contains("dataArray"))
        for (const auto& row : sheet["dataArray"]) charts.push_back(row.value("Songjsonname", ""));
    return charts;
}

}  // namespace

TEST(ShippedMelodies, EverySongsFirstTilesSoundTheNotesOfItsTune) {
    const auto table = ReadMelodyTable();
    const auto charts = SongCharts();
    ASSERT_GE(charts.size(), 30u);
    for (const std::string& chart : charts) {
        SCOPED_TRACE(chart);
        const auto entry = table.find(chart);
        ASSERT_NE(entry, table.end()) << "no line in first_melody_notes.txt";
        const Song song =
            SongParser::ParseSong(ReadText(fs::path(KEYFALL_CONTENT_DIR) / "JSON" / (chart + ".json")));
        const std::vector<std::string> pressed = PressedNotes(song);
        const MelodyLine& melody = entry->second;
        ASSERT_GE(melody.notes.size(), 8u) << "a melody line needs the notes of a whole first phrase";
        ASSERT_GE(pressed.size(), melody.skipped + melody.notes.size());
        for (size_t i = 0; i < melody.notes.size(); ++i) {
            if (melody.notes[i] == ".") continue;
            const std::string& got = pressed[melody.skipped + i];
            ASSERT_TRUE(Pitch(melody.notes[i]).has_value()) << melody.notes[i];
            EXPECT_EQ(Pitch(got), Pitch(melody.notes[i]))
                << "tile " << melody.skipped + i + 1 << " is pressed on " << got << ", the tune has "
                << melody.notes[i];
        }
    }
}

// The content checker (tools/contentgen/check_content.py) measures every chart: both hands, the
// length of a slow run, the difficulty its density gives, the ceiling of the library and the unlock
// curve of the song table. The shipped content must pass it.
TEST(ShippedMelodies, TheContentCheckerFindsNoProblemInTheShippedContent) {
    const fs::path python = "/usr/bin/python3";
    if (!fs::exists(python)) GTEST_SKIP() << "python3 is not installed";
    const ProgramRun run = ProgramRun::Run(
        python.string(),
        {(SourceDir() / "tools" / "contentgen" / "check_content.py").string(), KEYFALL_CONTENT_DIR});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
}
