#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/chart/midi/MidiChartConverter.h"
#include "data/chart/midi/MidiMelodyFinder.h"

// The player's own songs: charts kept in songs/ of the data folder, one file "<id>-<title>.json" each.
// Their ids start at kFirstId, after any id the built-in table will use, and are never handed out
// twice, so a removed song's records are never inherited by a later one.
class PlayerSongLibrary {
public:
    static constexpr int kFirstId = 1000;
    // How an import's error begins when the song could not be written for want of space.
    static constexpr const char* kDiskFull = "the disk is full";
    // Larger files are refused before they are read.
    static constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;

    struct Entry {
        int id = 0;
        std::string title;
        std::string chartPath;
    };
    struct ImportResult {
        int id = 0;
        std::string title;
        std::string chartPath;
        std::string summary;  // what the import made of the file
        std::string melody;   // for a MIDI file: which parts carry the tune, and why (one line)
        std::vector<MidiTrackCandidate> parts;  // for a MIDI file: every part, the melody marked
        bool alreadyPresent = false;
    };
    struct ImportOptions {
        std::vector<int> melody;  // indices into Inspect's candidates; empty: the finder's choice
        std::string title;        // empty: the default title (sequence name, else the file's name)
        // Tracks (or channels of them) by number, as `--tracks 2,3` gives them; used when `melody` is
        // empty. A chart file refuses them.
        std::vector<MidiChartConverter::Part> tracks;
    };
    // What an import of a file would make of it, found without writing anything.
    struct Inspection {
        bool isMidi = false;
        std::string title;        // the default title
        MidiMelodyChoice choice;  // the parts of a MIDI file and the finder's choice; empty for a chart
        std::string summary;      // what the default import makes of the file
    };

    // The songs folder (with a trailing '/'), or empty when the data folder is unusable.
    static std::string Folder();
    // The songs in the folder, by id. Files that do not follow the naming are left alone.
    static std::vector<Entry> List();
    // Turns a .mid or .json file into a song of the folder. On failure returns none, fills `error` with
    // one line saying what is wrong, and leaves the folder as it was.
    // Adding a song costs the same whatever the folder holds: a duplicate is found through an index of
    // chart hashes and sizes, not by reading the other charts.
    static std::optional<ImportResult> Import(const std::string& path, std::string& error);
    static std::optional<ImportResult> Import(const std::string& path, const ImportOptions& options,
                                              std::string& error);
    // Reads and converts a file as Import would, writing nothing.
    static std::optional<Inspection> Inspect(const std::string& path, std::string& error);
    // Deletes song `id`'s chart and its index entry, nothing else. The song's progress in the save
    // record and its row in the song table are the callers' (RemovePlayerSong in app/SongImport.h does
    // all of it). False, with `error`, when there is no such song or it cannot be deleted.
    static bool Remove(int id, std::string& error);

    // A title reduced to what can stand in a file name and in a "composer - title" text: no path
    // separators, control characters or "-", at most 48 bytes; "Song" when nothing is left.
    static std::string SafeTitle(const std::string& title);
};
