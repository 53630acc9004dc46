/*
 * Replaces a file by writing a temporary one and renaming it over the target, and names the step
 * that failed.
 */
#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/storage/FileWrite.h"

namespace fs = std::filesystem;

namespace {
bool WriteNew(const std::string& file, std::string_view bytes, bool durable) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool ok = FileWrite::WriteAll(fd, bytes) && (!durable || ::fsync(fd) == 0);
    // Closes even after a failed write, so the descriptor is not leaked; an error from close
    // counts as a failure too.
    return ::close(fd) == 0 && ok;
}

void SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which means the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Removes the temporary file and hands `step` on with the errno of the failure.
const char* Fail(const std::string& temp, const char* step) {
    // Removing the file can change errno, and the caller needs the first failure's value.
    const int err = errno;
    std::remove(temp.c_str());
    errno = err;
    return step;
}
}  // namespace

const char* AtomicFile::Write(const std::string& path, std::string_view bytes, const Options& options) {
    const std::string temp = options.temporaryFolder.empty()
                                 ? path + ".tmp"
                                 : options.temporaryFolder + fs::path(path).filename().string() + ".tmp";
    if (!WriteNew(temp, bytes, options.durable)) return Fail(temp, "writing the new version failed");
    std::error_code ec;
    // A first write has no previous version, so the move is skipped.
    if (!options.keepPreviousAs.empty() && fs::exists(path, ec) &&
        std::rename(path.c_str(), options.keepPreviousAs.c_str()) != 0)
        return Fail(temp, "keeping the previous version failed");
    if (std::rename(temp.c_str(), path.c_str()) != 0) return Fail(temp, "replacing the file failed");
    // Comes after the rename, because it is the folder's new entry that has to reach the disk.
    if (options.durable) SyncFolder(fs::path(path).parent_path());
    return nullptr;
}
