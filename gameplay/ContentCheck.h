#pragma once
#include <string>

// Checks a content folder before the game uses it: the folder, the five tables, the configuration file
// and every chart the song table names must be there and look like one (its size and first byte; it
// is parsed when the song is first played, and a broken one says so then).
class ContentCheck {
public:
    // Makes `folder` the content folder. Empty when everything is usable, otherwise one line naming the
    // first file that is missing or broken and why.
    static std::string UseFolder(const std::string& folder);
};
