/*
 * Encodes a texture as PNG once and writes the bytes to two places: a fixed file in the data
 * folder and a new, time-stamped file in the pictures folder. The two writes are independent, so
 * the copy is tried even when the first one failed. The result reports each outcome separately,
 * with one shared flag for a full disk.
 */
#include "platform/services/GeneralShare.h"

#include "platform/storage/AtomicFile.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/gfx/Texture2D.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DiskFull.h"

namespace fs = std::filesystem;

namespace {
std::string Home() {
    const char* home = std::getenv("HOME");
    // An unset or empty HOME gives the current directory, so callers never get an empty text.
    return home && *home ? home : ".";
}

// Reads XDG_PICTURES_DIR="..." from the user-dirs file, expanding a leading $HOME.
std::string FromUserDirs() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string file =
        (config && *config ? std::string(config) : Home() + "/.config") + "/user-dirs.dirs";
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_PICTURES_DIR=\"";
        // The key must start the line, so a line commented out with '#' is skipped.
        if (line.rfind(key, 0) != 0) continue;
        const size_t end = line.find('"', key.size());
        if (end == std::string::npos) return {};
        std::string value = line.substr(key.size(), end - key.size());
        // Dropping the 5 characters of "$HOME" leaves the rest of the path: with HOME=/home/a,
        // "$HOME/Pics" becomes "/home/a/Pics".
        if (value.rfind("$HOME", 0) == 0) value = Home() + value.substr(5);
        return value;
    }
    return {};
}

// Written whole or not at all, so a failed write never leaves half a picture behind. A failure for
// want of space is noted in `diskFull`.
bool WriteFile(const fs::path& path, const std::vector<unsigned char>& bytes, bool& diskFull) {
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The writer's result is false on success, hence the negation.
    if (!AtomicFile::Write(path.string(), view, {.durable = false})) return true;
    // The flag is only ever raised, so a good second write does not hide that the first one ran
    // out of space.
    diskFull = diskFull || IsDiskFull(errno);
    return false;
}

// A name for the copy that no earlier copy has: the time of the share, numbered on a clash.
fs::path FreeName(const fs::path& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "tile-%Y%m%d-%H%M%S", &local);
    fs::path candidate = folder / (std::string(stamp) + ".png");
    // A second share within the same second gets "-2", so "tile-20260102-030405.png" is followed
    // by "tile-20260102-030405-2.png".
    for (int n = 2; fs::exists(candidate) && n < 1000; ++n)
        candidate = folder / (std::string(stamp) + "-" + std::to_string(n) + ".png");
    return candidate;
}
}  // namespace

std::string GeneralShare::PicturesFolder() {
    std::string dir;
    if (const char* env = std::getenv("XDG_PICTURES_DIR"); env && *env) dir = env;
    if (dir.empty()) dir = FromUserDirs();
    if (dir.empty()) dir = Home() + "/Pictures";
    // The text cannot be empty here, because the last fallback ends in "/Pictures"; back() relies
    // on that.
    if (dir.back() != '/') dir += '/';
    return dir;
}

GeneralShare::Result GeneralShare::ShareImageWithText(const std::string&, const std::string&,
                                                      const Texture2D& texture) {
    Result result;
    const std::vector<unsigned char> png = texture.EncodeToPNG();
    // A texture that gives no PNG data leaves the result at its defaults, and no file is touched.
    if (png.empty()) return result;
    result.sharePath = DataFolder::FilePath("/ShareImage.png");
    result.written = !result.sharePath.empty() && WriteFile(result.sharePath, png, result.diskFull);

    const fs::path folder = fs::path(PicturesFolder()) / "Keyfall";
    std::error_code ec;
    fs::create_directories(folder, ec);
    // A folder that already exists is no error; a real failure costs only the copy, and `written`
    // keeps its value.
    if (ec) return result;
    const fs::path copy = FreeName(folder);
    if (WriteFile(copy, png, result.diskFull)) result.copyPath = copy.string();
    return result;
}
