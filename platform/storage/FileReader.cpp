/*
 * Opens a file, checks its kind and size, then reads it to the end, turning each failure into a
 * short text.
 */
#include "platform/storage/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

FileReader::Result FileReader::Read(const std::string& path, size_t limit) {
    Result result;
    // O_NONBLOCK keeps a FIFO planted in the file's place from stalling the frame loop on open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        result.missing = errno == ENOENT;
        result.error = std::strerror(errno);
        return result;
    }
    struct stat st {};
    // Asks about the open descriptor and not the path, so the checks hold for the very file that
    // is read.
    if (::fstat(fd, &st) != 0) {
        result.error = std::strerror(errno);
    } else if (S_ISDIR(st.st_mode)) {
        result.error = std::strerror(EISDIR);
    } else if (!S_ISREG(st.st_mode)) {
        result.error = "not a regular file";
    } else if (static_cast<unsigned long long>(st.st_size) > limit) {
        result.error = "file too large";
    } else {
        std::string text;
        text.reserve(static_cast<size_t>(st.st_size));
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0) {
                if (errno == EINTR) continue;
                result.error = std::strerror(errno);
                break;
            }
            if (n == 0) {
                // Contents are set only at the end of the file, so an error halfway gives none,
                // not a part.
                result.contents = std::move(text);
                break;
            }
            // The file can grow after the size check, so the limit is tested again before each
            // piece is added.
            if (text.size() + static_cast<size_t>(n) > limit) {
                result.error = "file too large";
                break;
            }
            text.append(buffer, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    return result;
}
