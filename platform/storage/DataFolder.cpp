/*
 * Chooses the folder for the program's data and builds file paths inside it. A folder set through
 * SetPath or the command line wins over the default from the environment. Path creates the folder
 * on first use and caches it, so ApplyArguments belongs before the first file access. Failure is
 * reported as an empty string.
 */
#include "platform/storage/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {
std::string& Override() {
    static std::string dir;
    return dir;
}

// Empty means not resolved yet, which makes Path do the work.
std::string& Resolved() {
    static std::string path;
    return path;
}

// The trailing slash lets FilePath join folder and name by plain concatenation.
std::string WithSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}
}  // namespace

std::string DataFolder::DefaultPath() {
    // A relative or empty value is ignored and HOME is tried next.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        return WithSlash((fs::path(xdg) / "keyfall").string());
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return WithSlash((fs::path(home) / ".local" / "share" / "keyfall").string());
    }
    // No home at all (a bare service account): fall back to the working folder.
    return WithSlash((fs::current_path() / "keyfall-data").string());
}

const std::string& DataFolder::Path() {
    std::string& path = Resolved();
    if (!path.empty()) return path;
    const std::string wanted = Override().empty() ? DefaultPath() : WithSlash(Override());
    std::error_code ec;
    // The error_code form does not throw, and its result is not needed: the directory check below
    // decides, and also accepts a folder that already existed.
    fs::create_directories(wanted, ec);
    if (fs::is_directory(wanted, ec)) path = wanted;
    // After a failure path is still empty, so the next call tries again.
    return path;
}

void DataFolder::SetPath(const std::string& dir) {
    // Made absolute now, so a later change of working directory does not move the folder. An empty
    // dir brings back the default.
    Override() = dir.empty() ? std::string() : fs::absolute(dir).lexically_normal().string();
    // Dropping the cached path makes the next Path call resolve the new choice.
    Resolved().clear();
}

bool DataFolder::ApplyArguments(std::vector<std::string>& args) {
    static const std::string option = "--data-dir";
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == option) {
            // A missing or empty value returns false with args and the current folder unchanged.
            if (i + 1 >= args.size() || args[i + 1].empty()) return false;
            SetPath(args[i + 1]);
            // Removes option and value together, so later argument handling sees neither.
            args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
            return true;
        }
        // Searching from position 0 matches only at the start: "--data-dir=/tmp/x" yields
        // "/tmp/x".
        if (args[i].rfind(option + "=", 0) == 0) {
            const std::string dir = args[i].substr(option.size() + 1);
            if (dir.empty()) return false;
            SetPath(dir);
            args.erase(args.begin() + static_cast<long>(i));
            return true;
        }
    }
    return true;
}

// Reduces a name to one path component: "a\b/c:1.txt" becomes "c1.txt", and "a/" gives an empty
// result.
std::string DataFolder::PlainFileName(const std::string& outsideName) {
    // Only the last component counts, whichever separator the outside world used.
    const size_t cut = outsideName.find_last_of("/\\");
    std::string name = cut == std::string::npos ? outsideName : outsideName.substr(cut + 1);
    std::string clean;
    clean.reserve(name.size());
    for (const char c : name) {
        // The unsigned cast keeps UTF-8 bytes from 0x80 up, which would compare as negative where
        // char is signed.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f && c != ':') clean.push_back(c);
    }
    // Tested after the filtering, because removing characters can produce such a name: ".:." turns
    // into "..".
    if (clean.empty() || clean == "." || clean == "..") return {};
    return clean;
}

std::string DataFolder::FilePath(const std::string& outsideName) {
    const std::string name = PlainFileName(outsideName);
    const std::string& folder = Path();
    // Either part missing gives an empty path, so a bare folder or a name relative to the working
    // directory is not returned.
    if (name.empty() || folder.empty()) return {};
    return folder + name;
}
