/*
 * Writes bytes through short and interrupted calls, and appends lines so that a failed one is cut
 * off again.
 */
#include "platform/storage/FileWrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

bool FileWrite::WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // After a short write of 3 out of 10 bytes, the next call starts at byte 3.
        done += static_cast<size_t>(n);
    }
    return true;
}

bool FileWrite::AppendLine(const std::string& path, std::string_view line) {
    // Opened for reading too, because pread looks at the last byte.
    const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // The old length, which is also where a failed append is cut back to, including a line end
    // added first.
    const off_t start = ::lseek(fd, 0, SEEK_END);
    char last = '\n';
    const bool tornEnd = start > 0 && ::pread(fd, &last, 1, start - 1) == 1 && last != '\n';
    const bool ok = start >= 0 && (!tornEnd || WriteAll(fd, "\n")) && WriteAll(fd, line);
    // Should the cut fail too, the torn end stays and the next append starts a new line after it.
    [[maybe_unused]] const int cut = ok || start < 0 ? 0 : ::ftruncate(fd, start);
    return ::close(fd) == 0 && ok;
}
