#pragma once
#include <cstddef>
#include <optional>
#include <string>

// Reads whole files without throwing. A folder in the file's place, a read error (EIO), a file that is
// too large or one that cannot be opened all give no contents and a reason fit for one line.
class FileReader {
public:
    // Files above this size are refused rather than read into memory.
    static constexpr size_t kDefaultLimit = size_t{256} << 20;

    struct Result {
        std::optional<std::string> contents;
        // Empty when the file was read; otherwise what went wrong ("Is a directory", ...).
        std::string error;
        // True when nothing exists at the path; the caller may treat that as "none" without a message.
        bool missing = false;
    };

    static Result Read(const std::string& path, size_t limit = kDefaultLimit);
};
