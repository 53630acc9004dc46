#include "platform/storage/Resources.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/storage/FileReader.h"

namespace fs = std::filesystem;

namespace {
// A folder holds the content when its song table is there.
bool HoldsContent(const fs::path& folder) {
    std::error_code ec;
    return fs::is_regular_file(folder / "Sheets" / "SongSheet.json", ec);
}

std::string& Root() {
    static std::string root = [] {
        if (const char* env = std::getenv("KEYFALL_CONTENT"); env && *env) return std::string(env);
        for (const std::string& candidate : Resources::ContentCandidates())
            if (HoldsContent(candidate)) return candidate;
        return std::string();
    }();
    return root;
}

// Asset paths come from tables and charts; keep them inside the content folder.
bool IsSafeRelative(const std::string& path) {
    // Joining an absolute path to the root would drop the root altogether.
    if (path.empty() || path.front() == '/') return false;
    for (const auto& part : fs::path(path)) {
        // Compares whole path parts: "a..b" passes, while "Sheets/../x" is refused although it
        // would stay inside.
        if (part == "..") return false;
    }
    return true;
}
}  // namespace

std::vector<std::string> Resources::ContentCandidates() {
    std::error_code ec;
    // The program's own file, not the working folder: the game starts from a menu, a file manager or
    // any shell folder.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return {};
    const fs::path bin = exe.parent_path();
    // Installed: <prefix>/bin/keyfall reads <prefix>/share/keyfall. A build tree: the build folder
    // links content/ to the source tree's.
    return {(bin.parent_path() / "share" / "keyfall").lexically_normal().string(),
            (bin / "content").string()};
}

const std::string& Resources::ContentRoot() {
    return Root();
}
void Resources::SetContentRoot(const std::string& root) {
    Root() = root;
}

std::string Resources::FindFile(const std::string& path, const std::vector<std::string>& extensions) {
    if (!IsSafeRelative(path)) return {};
    const fs::path base = fs::path(Root()) / path;
    std::error_code ec;
    for (const auto& ext : extensions) {
        fs::path candidate = base;
        // Appends plain text, so "JSON/minuet" becomes "JSON/minuet.json" and a dot already in the
        // name survives. The first extension that matches wins.
        candidate += ext;
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    if (fs::is_regular_file(base, ec)) return base.string();
    return {};
}

namespace {
// A content file that exists but cannot be read is said once, naming it; the caller sees no asset.
std::optional<std::string> ReadContentFile(const std::string& file) {
    if (file.empty()) return std::nullopt;
    FileReader::Result read = FileReader::Read(file);
    if (!read.contents)
        std::fprintf(stderr, "keyfall: cannot read %s: %s\n", file.c_str(), read.error.c_str());
    return std::move(read.contents);
}
}  // namespace

std::optional<std::vector<unsigned char>> Resources::LoadBytes(const std::string& path) {
    const std::optional<std::string> text = ReadContentFile(FindFile(path));
    if (!text) return std::nullopt;
    return std::vector<unsigned char>(text->begin(), text->end());
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    return ReadContentFile(FindFile(path, {".json", ".txt"}));
}
