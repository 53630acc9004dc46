#include "data/chart/SongParser.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>

#include "data/chart/SongJsonDocument.h"
#include "data/chart/SongParseError.h"

using nlohmann::json;

namespace {

constexpr int kModeLines = 4;

// Where in the chart a value sits, spelled out only when a message needs it: "tracks[1].notes[5].time".
struct Where {
    Where(std::string_view path, const char* key = nullptr) : path(path), key(key) {}
    Where(std::string_view path, size_t index, const char* key = nullptr)
        : path(path), index(static_cast<long>(index)), key(key) {}
    Where Key(const char* child) const {
        Where where = *this;
        where.key = child;
        return where;
    }
    std::string Text() const {
        std::string text(path);
        if (index >= 0) text += "[" + std::to_string(index) + "]";
        if (key) text += std::string(".") + key;
        return text;
    }

    std::string_view path;
    long index = -1;
    const char* key = nullptr;
};

[[noreturn]] void Fail(const Where& where, const std::string& what) {
    throw SongParseError(where.Text() + ": " + what);
}

constexpr size_t kMaxShown = 60;

std::string Shorten(std::string text) {
    if (text.size() > kMaxShown) text = text.substr(0, kMaxShown) + "...";
    return text;
}

// A value JSON-escaped, so control characters stay on one line.
std::string Quoted(const json& value) {
    return Shorten(value.dump(-1, ' ', false, json::error_handler_t::replace));
}

// A value as a message shows it: numbers (held as text) plainly, other scalars quoted, containers
// by kind.
std::string Describe(const json& value) {
    if (value.is_array()) return "an array";
    if (value.is_object()) return "an object";
    if (value.is_binary()) return "binary data";
    if (value.is_string() && SongJsonDocument::IsDecimal(value.get_ref<const std::string&>())) {
        return Shorten(value.get_ref<const std::string&>());
    }
    return Quoted(value);
}

const json& Require(const json& object, const char* key, const Where& where) {
    const auto it = object.find(key);
    if (it == object.end()) Fail(where, std::string("missing key \"") + key + "\"");
    return *it;
}

const std::string& RequireString(const json& value, const Where& where) {
    if (!value.is_string()) Fail(where, "expected a string, found " + Describe(value));
    return value.get_ref<const std::string&>();
}

float RequireNumber(const json& value, const Where& where) {
    // Numbers arrive as their source text; a string that holds a number reads the same way.
    if (!value.is_string()) Fail(where, "expected a number, found " + Describe(value));
    const std::string& text = value.get_ref<const std::string&>();
    float number = 0.0f;
    if (!SongJsonDocument::ParseFloat(text, number)) {
        if (SongJsonDocument::IsDecimal(text))
            Fail(where, Quoted(value) + " is too large for a 32-bit float");
        Fail(where, Describe(value) + " is not a number");
    }
    return number;
}

// A time or duration: 0 up to a bound far beyond any song, so rows stay well inside 32 bits.
float RequireChartTime(const json& value, const Where& where) {
    const float number = RequireNumber(value, where);
    if (!(number >= 0.0f && number <= SongParser::kMaxChartTime))
        Fail(where, Describe(value) + " is out of range (0 to " +
                        std::to_string(static_cast<int>(SongParser::kMaxChartTime)) + ")");
    return number;
}

// roundEven(value × 4) as a row count; chart times are bounded, so the rows fit easily.
int32_t QuarterRows(float value) {
    return static_cast<int32_t>(SongParser::RoundEven(value * 4.0f));
}

bool EndsWith(const std::string& text, const char* suffix) {
    const std::string_view tail(suffix);
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

GameMode ReadMode(const json& header, const char* key, ModeType type, int32_t songPlayCount) {
    const Where where("header", key);
    const std::string& pair = RequireString(Require(header, key, Where("header")), where);
    const size_t comma = pair.find(',');
    int base = 0;
    int step = 0;
    const bool parsed =
        comma != std::string::npos && SongJsonDocument::ParseInt(pair.substr(0, comma), base) &&
        SongJsonDocument::ParseInt(pair.substr(comma + 1, pair.find(',', comma + 1) - comma - 1), step);
    if (!parsed)
        Fail(where, Quoted(json(pair)) + " is not two integers separated by \",\" (such as \"110,4\")");
    // A tempo of 0 or below never moves the board, a negative step slows it to a stop, and tempos
    // far beyond any song make every row pass within a frame.
    const int64_t bpm = int64_t{base} + 10;
    const int64_t ppq = int64_t{step} + 2;
    if (bpm < 1 || bpm > SongParser::kMaxTempo || ppq < 0 || ppq > SongParser::kMaxTempo)
        // The range of the numbers as written: the board adds 10 to the tempo and 2 to the step.
        Fail(where, Quoted(json(pair)) + " is out of range (the tempo must be -9 to " +
                        std::to_string(SongParser::kMaxTempo - 10) + ", the step -2 to " +
                        std::to_string(SongParser::kMaxTempo - 2) + ")");
    return GameMode(type, static_cast<int32_t>(bpm), static_cast<int32_t>(ppq), kModeLines, songPlayCount);
}

}  // namespace

float SongParser::RoundEven(float value) {
    const float below = std::floor(value);
    // Exact for every float: the fraction of a float is itself representable.
    const float fraction = value - below;
    if (fraction < 0.5f) return below;
    if (fraction > 0.5f) return below + 1.0f;
    return std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f;
}

Song SongParser::ParseSong(const std::string& songJson) {
    std::vector<SkippedEntry> skipped;
    return ParseSong(songJson, skipped);
}

Song SongParser::ParseSong(const std::string& songJson, std::vector<SkippedEntry>& skipped) {
    skipped.clear();
    if (songJson.size() > kMaxChartBytes)
        Fail(Where("top level"), "the chart is " + std::to_string(songJson.size() / (1024 * 1024)) +
                                     " MiB, more than the " + std::to_string(kMaxChartBytes / (1024 * 1024)) +
                                     " MiB a chart may take");
    const json root = SongJsonDocument::Parse(songJson);
    if (!root.is_object()) Fail(Where("top level"), "expected a JSON object, found " + Describe(root));

    Song song;
    SetSongData(song, Require(root, "header", Where("top level")));

    const json& tracks = Require(root, "tracks", Where("top level"));
    if (!tracks.is_array()) Fail(Where("tracks"), "expected an array, found " + Describe(tracks));
    if (!tracks.empty()) {
        const std::string trackPath = "tracks[" + std::to_string(tracks.size() - 1) + "]";
        SetTrackData(song, tracks.back(), trackPath, skipped);
    }
    return song;
}

void SongParser::SetSongData(Song& song, const json& headerData) {
    if (!headerData.is_object()) Fail(Where("header"), "expected an object, found " + Describe(headerData));
    // A chart without a name is still playable; only a name of the wrong kind is an error.
    if (const auto name = headerData.find("name"); name != headerData.end()) {
        song.name = RequireString(*name, Where("header", "name"));
    }
    song.modeList[ModeType::Slow] = ReadMode(headerData, "slow", ModeType::Slow, 1);
    song.modeList[ModeType::Fast] = ReadMode(headerData, "fast", ModeType::Fast, 2);
}

std::vector<SongParser::Entry> SongParser::ReadEntries(const json& notes, const std::string& notesPath) {
    std::vector<Entry> entries;
    entries.reserve(notes.size());
    for (size_t i = 0; i < notes.size(); ++i) {
        const json& item = notes[i];
        const Where where(notesPath, i);
        if (!item.is_object()) Fail(where, "expected an object, found " + Describe(item));
        Entry entry;
        entry.name = RequireString(Require(item, "name", where), where.Key("name"));
        entry.time = RequireChartTime(Require(item, "time", where), where.Key("time"));
        entry.duration = RequireChartTime(Require(item, "duration", where), where.Key("duration"));
        entries.push_back(std::move(entry));
    }
    return entries;
}

void SongParser::SetTrackData(Song& song, const json& trackData, const std::string& trackPath,
                              std::vector<SkippedEntry>& skipped) {
    if (!trackData.is_object()) Fail(Where(trackPath), "expected an object, found " + Describe(trackData));
    const std::string notesPath = trackPath + ".notes";
    // A track without notes is read like an empty one (a song without chords).
    const auto found = trackData.find("notes");
    if (found == trackData.end()) return;
    const json& notes = *found;
    if (!notes.is_array()) Fail(Where(notesPath), "expected an array, found " + Describe(notes));

    // Every chord, note and speed-up is one entry, so this bounds the work before any is read.
    constexpr size_t kMaxEntries = 2 * kMaxChords + kMaxNotes;
    if (notes.size() > kMaxEntries)
        Fail(Where(notesPath), std::to_string(notes.size()) + " entries, more than the " +
                                   std::to_string(kMaxEntries) + " a chart may hold");
    const std::vector<Entry> entries = ReadEntries(notes, notesPath);
    size_t noteCount = 0;
    size_t sameRow = 0;

    size_t i = 0;
    while (i < entries.size()) {
        const Entry& entry = entries[i];
        if (EndsWith(entry.name, "-1")) {
            if (song.speedUpRowList.size() >= kMaxChords)
                Fail(Where(notesPath, i),
                     "more than " + std::to_string(kMaxChords) + " speed-ups in one chart");
            song.speedUpRowList.push_back(QuarterRows(entry.time) + 3);
            ++i;
            continue;
        }
        const TileGenerateType type = GetTileType(entry.name, entry.duration);
        if (type == TileGenerateType::None) {
            // A stray note or an octave-0 name that is no tile marker: nothing to build from it.
            skipped.push_back({static_cast<int>(i), entry.name});
            ++i;
            continue;
        }
        Chord chord;
        chord.tileGenerateType = type;
        chord.startTime = entry.time;
        chord.startRow = QuarterRows(entry.time) + 3;
        chord.length = QuarterRows(entry.duration);
        if (song.chordList.size() >= kMaxChords)
            Fail(Where(notesPath, i), "more than " + std::to_string(kMaxChords) + " tiles in one chart");
        const size_t marker = i;
        sameRow =
            !song.chordList.empty() && song.chordList.back().startRow == chord.startRow ? sameRow + 1 : 1;
        if (sameRow > kMaxChordsPerRow)
            Fail(Where(notesPath, i), "more than " + std::to_string(kMaxChordsPerRow) +
                                          " tiles start on row " + std::to_string(chord.startRow) +
                                          " (the board has four lanes)");
        ++i;
        while (i < entries.size() && IsNoteKey(entries[i].name)) {
            if (chord.noteList.size() >= kMaxNotesPerChord)
                Fail(Where(notesPath, marker),
                     "a tile with more than " + std::to_string(kMaxNotesPerChord) + " notes");
            if (++noteCount > kMaxNotes)
                Fail(Where(notesPath, i), "more than " + std::to_string(kMaxNotes) + " notes in one chart");
            chord.noteList.emplace_back(entries[i].name, entries[i].time - chord.startTime);
            ++i;
        }
        song.chordList.push_back(std::move(chord));
    }
}

TileGenerateType SongParser::GetTileType(const std::string& key, float duration) {
    // Long when the whole rows of the duration, truncated in single precision, are two or more.
    const bool isLong = std::trunc(duration * 4.0f) >= 2.0f;
    if (key == "C0" || key == "E0") return isLong ? TileGenerateType::Long : TileGenerateType::Normal;
    if (key == "D0") return isLong ? TileGenerateType::Long_Double : TileGenerateType::Normal_Double;
    if (key == "F0") return isLong ? TileGenerateType::Long_Big : TileGenerateType::Normal_Big;
    return TileGenerateType::None;
}

bool SongParser::IsNoteKey(const std::string& key) {
    return !EndsWith(key, "-1") && !EndsWith(key, "0");
}
