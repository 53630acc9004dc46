#pragma once
#include <optional>
#include <string>
#include <vector>

// The player's own songs: charts kept in songs/ of the data folder, one file "<id>-<title>.json" each.
// Their ids start at kFirstId, after any id the built-in table will use, and are never handed out
// twice, so a removed song's records are never inherited by a later one.
class PlayerSongLibrary {
public:
    static constexpr int kFirstId = 1000;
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
        bool alreadyPresent = false;
    };

    // The songs folder (with a trailing '/'), or empty when the data folder is unusable.
    static std::string Folder();
    // The songs in the folder, by id. Files that do not follow the naming are left alone.
    static std::vector<Entry> List();
    // Turns a .mid or .json file into a song of the folder. On failure returns none, fills `error` with
    // one line saying what is wrong, and leaves the folder as it was.
    static std::optional<ImportResult> Import(const std::string& path, std::string& error);

    // A title reduced to what can stand in a file name and in a "composer - title" text: no path
    // separators, control characters or "-", at most 48 bytes; "Song" when nothing is left.
    static std::string SafeTitle(const std::string& title);
};
