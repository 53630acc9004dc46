#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/chart/Song.h"

// Turns chart texts into songs and lays a song's chords out on the board's lanes.
class SongParser {
public:
    // A chart entry that was read but became neither a chord, a note of one, nor a speed-up.
    struct SkippedEntry {
        int index = 0;  // position in the notes array of the last track
        std::string name;
    };

    // Charts whose tempos or steps (after the header's +10 and +2) lie beyond this are refused.
    static constexpr int32_t kMaxTempo = 1000;
    // Entry times and durations beyond this many chart units (a day at tempo 120) are refused.
    static constexpr float kMaxChartTime = 86400.0f;
    // What one chart may hold, so a hostile chart cannot take the memory or the frame time of the game:
    // tiles in all, notes sounding from one tile, chords starting on one board row (four lanes), and
    // notes in all.
    static constexpr size_t kMaxChords = 20000;
    static constexpr size_t kMaxNotesPerChord = 128;
    static constexpr size_t kMaxChordsPerRow = 4;
    static constexpr size_t kMaxNotes = 200000;
    // A chart text longer than this is refused before it is read.
    static constexpr size_t kMaxChartBytes = 16 * 1024 * 1024;

    // Parses a chart text. Throws SongParseError naming the key or entry at fault.
    static Song ParseSong(const std::string& songJson);
    // The same, also listing the entries that were passed over (stray notes, unknown octave-0 names).
    static Song ParseSong(const std::string& songJson, std::vector<SkippedEntry>& skipped);

    // One lane per chord, same order and length, drawn with the shared random generator.
    static std::vector<int32_t> GetTilePosList(const std::vector<Chord>& chords, int totalLine);
    // The same into `result`, reusing its storage and the layout's own buffers.
    static void GetTilePosList(const std::vector<Chord>& chords, int totalLine, std::vector<int32_t>& result);

    // roundEven of a single-precision value: nearest integer, exact halves to the even neighbour.
    static float RoundEven(float value);

    // A placed chord that still blocks lanes while the layout is drawn.
    struct TilePosData {
        TileGenerateType tileGenerateType = TileGenerateType::None;
        int32_t row = 0;
        int32_t col = 0;
        int32_t length = 0;
    };

private:
    struct Entry {
        std::string name;
        float time = 0.0f;
        float duration = 0.0f;
    };

    static void SetSongData(Song& song, const nlohmann::json& headerData);
    static void SetTrackData(Song& song, const nlohmann::json& trackData, const std::string& trackPath,
                             std::vector<SkippedEntry>& skipped);
    static std::vector<Entry> ReadEntries(const nlohmann::json& notes, const std::string& notesPath);
    static TileGenerateType GetTileType(const std::string& key, float duration);
    static bool IsNoteKey(const std::string& key);

    static int GetPutTilePos(TileGenerateType generateType, const std::vector<int>& emptyPosList,
                             int totalLine, const std::vector<Chord>& cordList, size_t curIndex);
    static void RemoveTileDataList(std::vector<TilePosData>& tilePosDataList, std::vector<int>& emptyPosList,
                                   int32_t nowrow);
    static void AddTileDataList(std::vector<int>& emptyPosList, std::vector<TilePosData>& tilePosDataList,
                                const TilePosData& addTileData);
};
