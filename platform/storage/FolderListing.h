#pragma once
#include <string>
#include <vector>

// Folders and files of the player's own disk, for choosing a picture: what a folder holds, its
// parent, the home folder, and reading a chosen file with a size limit.
class FolderListing {
public:
    struct Entry {
        std::string name;
        std::string path;
        bool isFolder = false;
    };
    enum class ReadResult { Ok, Unreadable, TooLarge };

    // Folders first, then files whose extension is one of `extensions` (lower case, with the dot);
    // hidden entries left out, each group sorted by name, at most `limit` entries. Empty when the
    // folder cannot be read.
    static std::vector<Entry> List(const std::string& folder, const std::vector<std::string>& extensions,
                                   size_t limit = 500);
    // The parent folder; the folder itself at the root.
    static std::string Parent(const std::string& folder);
    static std::string HomeFolder();
    static ReadResult ReadFile(const std::string& path, size_t maxBytes, std::string& bytes);
};
