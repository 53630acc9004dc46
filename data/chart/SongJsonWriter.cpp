/*
 * Builds JSON text by appending to a string, with a fixed field order and line breaks placed by
 * hand. ToJson writes the name, modes and speed-up rows itself and leaves each chord to
 * AppendChord. Names and note keys go through QuoteString and floats through FormatFloat, so
 * escaping and number format are each decided in one place.
 */
#include "data/chart/SongJsonWriter.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace {

std::string QuoteString(const std::string& text) {
    // The replace handler substitutes U+FFFD for invalid UTF-8, where the default handler would
    // throw.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AppendChord(std::string& out, const Chord& chord) {
    out += "{\"type\":\"";
    out += TileGenerateTypeName(chord.tileGenerateType);
    out += "\",\"startTime\":" + SongJsonWriter::FormatFloat(chord.startTime);
    out += ",\"startRow\":" + std::to_string(chord.startRow);
    out += ",\"length\":" + std::to_string(chord.length);
    out += ",\"notes\":[";
    for (size_t i = 0; i < chord.noteList.size(); ++i) {
        if (i > 0) out += ',';
        out += "{\"key\":" + QuoteString(chord.noteList[i].key);
        out += ",\"delay\":" + SongJsonWriter::FormatFloat(chord.noteList[i].delay) + "}";
    }
    out += "]}";
}

}  // namespace

std::string SongJsonWriter::FormatFloat(float value) {
    // JSON has no infinities; the parser never produces them, but the model can be built by hand.
    if (!std::isfinite(value)) return "null";
    // Shortest text that reads back as the same float, independent of the C locale.
    char buffer[32];
    // The shortest form of a finite float fits well within the buffer. to_chars writes no
    // terminating null, so the string's end is taken from result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string SongJsonWriter::ToJson(const Song& song) {
    std::string out = "{\"name\":" + QuoteString(song.name) + ",\n\"modes\":[";
    bool first = true;
    for (const auto& [type, mode] : song.modeList) {
        if (!first) out += ',';
        first = false;
        out += "{\"type\":\"";
        // The name comes from the map key, not from mode.type, so the key decides if the two
        // differ.
        out += ModeTypeName(type);
        out += "\",\"bpm\":" + std::to_string(mode.bpm) + ",\"ppq\":" + std::to_string(mode.ppq) +
               ",\"line\":" + std::to_string(mode.line) +
               ",\"songPlayCount\":" + std::to_string(mode.songPlayCount) + "}";
    }
    out += "],\n\"speedUpRows\":[";
    for (size_t i = 0; i < song.speedUpRowList.size(); ++i) {
        if (i > 0) out += ',';
        out += std::to_string(song.speedUpRowList[i]);
    }
    out += "],\n\"chords\":[";
    for (size_t i = 0; i < song.chordList.size(); ++i) {
        // The first chord gets a line break without a comma; an empty list stays on one line as
        // "chords":[]}.
        out += i > 0 ? ",\n" : "\n";
        AppendChord(out, song.chordList[i]);
    }
    out += song.chordList.empty() ? "]}\n" : "\n]}\n";
    return out;
}

std::string SongJsonWriter::LanesToJson(const std::vector<int32_t>& lanes) {
    std::string out = "[";
    for (size_t i = 0; i < lanes.size(); ++i) {
        if (i > 0) out += ',';
        out += std::to_string(lanes[i]);
    }
    out += "]\n";
    return out;
}
