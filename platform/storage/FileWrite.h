#pragma once
#include <string>
#include <string_view>

// The one place that puts bytes into files: every byte or a failure, through short writes and
// interrupted calls. Whole files go through AtomicFile, which writes with this.
class FileWrite {
public:
    // Writes all of `bytes` to `fd`; false when the disk refused part of them (errno set).
    static bool WriteAll(int fd, std::string_view bytes);
    // Appends `line` (ending with a line end) to `path`, creating it, whole or not at all: a short
    // write is cut off again. A file that does not end with a line end (a crash in the middle of a
    // line) gets one first, so the new line never joins a torn one.
    static bool AppendLine(const std::string& path, std::string_view line);
};
