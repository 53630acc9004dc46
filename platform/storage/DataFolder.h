#pragma once
#include <string>
#include <vector>

// The user data folder: the prefs file, the shared tile image, cached promotion images.
// Default: $XDG_DATA_HOME/keyfall/ or ~/.local/share/keyfall/; `--data-dir DIR` overrides it.
class DataFolder {
public:
    // The folder, with a trailing '/'. It is created on first use; an empty text if that failed.
    static const std::string& Path();
    // Uses `dir` from now on (created when needed). An empty text goes back to the default.
    static void SetPath(const std::string& dir);
    // The folder the program uses when nothing overrides it.
    static std::string DefaultPath();
    // Picks `--data-dir DIR` or `--data-dir=DIR` out of the arguments, removes it and applies it.
    // Returns false (and leaves the arguments alone) when the option is given without a folder.
    static bool ApplyArguments(std::vector<std::string>& args);

    // Reduces a file name that came from outside ("/ShareImage.png", "../../x.png", "a\\b.png") to a
    // plain file name inside the folder. Empty when nothing usable is left (".", "..", "", "/").
    static std::string PlainFileName(const std::string& outsideName);
    // The full path of PlainFileName(outsideName) inside the folder; empty when it has no usable name.
    static std::string FilePath(const std::string& outsideName);
};
