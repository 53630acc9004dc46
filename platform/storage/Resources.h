#pragma once
#include <optional>
#include <string>
#include <vector>

// Read-only access to the assets shipped under content/. Paths are relative ("JSON/minuet",
// "Sheets/SongSheet"); a missing extension is looked up as .json, then .txt, then as given.
class Resources {
public:
    // The folder that holds the content: KEYFALL_CONTENT from the environment, else the first of
    // ContentCandidates() that holds the song table; empty when none does.
    static const std::string& ContentRoot();
    // Where the content is looked for beside the program: its install prefix's share/keyfall, then
    // content/ next to it in a build tree.
    static std::vector<std::string> ContentCandidates();
    static void SetContentRoot(const std::string& root);

    // A text asset, or none when it does not exist.
    static std::optional<std::string> LoadText(const std::string& path);
    // A binary asset (PNG, WAV) by its exact relative path, or none.
    static std::optional<std::vector<unsigned char>> LoadBytes(const std::string& path);
    // The absolute file path of an asset, or empty when it does not exist.
    static std::string FindFile(const std::string& path, const std::vector<std::string>& extensions = {});
};
