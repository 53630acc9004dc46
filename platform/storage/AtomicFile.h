#pragma once
#include <string>
#include <string_view>

// Writes whole files so that a reader finds the old contents or the new, never a part: the bytes go
// to a temporary file ("<name>.tmp", beside the target unless told otherwise), are flushed to the disk and
// renamed over it. A write that fails removes its temporary file, so nothing is left behind.
class AtomicFile {
public:
    struct Options {
        // Where the previous version is moved first (kept as a backup); empty keeps none.
        std::string keepPreviousAs;
        // Flush the file and its folder to the disk (records that must survive a power cut).
        bool durable = true;
        // The folder the temporary file is made in (on the same disk, ending with "/"); empty: beside
        // the target. A caller that clears what an interrupted write left keeps them apart this way.
        std::string temporaryFolder;
    };

    // Null when `bytes` were written to `path`; otherwise the step that failed, with errno set.
    static const char* Write(const std::string& path, std::string_view bytes, const Options& options);
    static const char* Write(const std::string& path, std::string_view bytes) {
        return Write(path, bytes, {});
    }
};
