/*
 * Lists a folder for a picker, finds its parent or the home folder, and loads a chosen file into
 * memory. Nothing is kept between calls: the path of a listed entry goes back into List for a
 * folder or ReadFile for a file. Filesystem errors end in a shorter list or a result code.
 */
#include "platform/storage/FolderListing.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {
std::string Lower(std::string s) {
    // tolower needs a value in the unsigned char range, and a plain char may be negative above
    // 127.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

std::vector<FolderListing::Entry> FolderListing::List(const std::string& folder,
                                                      const std::vector<std::string>& extensions,
                                                      size_t limit) {
    std::vector<Entry> folders, files;
    std::error_code ec;
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        // Kept apart from `ec`, so an entry whose type cannot be told is skipped without ending
        // the loop.
        std::error_code typeError;
        if (it->is_directory(typeError)) {
            folders.push_back({name, it->path().string(), true});
        } else if (it->is_regular_file(typeError)) {
            const std::string ext = Lower(it->path().extension().string());
            if (std::find(extensions.begin(), extensions.end(), ext) != extensions.end())
                files.push_back({name, it->path().string(), false});
        }
        // A huge folder must not stall a frame: stop reading once far more than can be shown is found.
        if (folders.size() + files.size() > limit * 4) break;
    }
    auto byName = [](const Entry& a, const Entry& b) { return Lower(a.name) < Lower(b.name); };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    folders.insert(folders.end(), files.begin(), files.end());
    // Folders take the places first: with a limit of 500, 480 folders leave room for 20 files.
    if (folders.size() > limit) folders.resize(limit);
    return folders;
}

std::string FolderListing::Parent(const std::string& folder) {
    fs::path p = fs::path(folder).lexically_normal();
    // A trailing slash leaves an empty last part: "/home/ada/" first becomes "/home/ada", so that
    // the parent is "/home" and not the same folder again.
    if (p.has_filename() == false && p.has_parent_path()) p = p.parent_path();
    const fs::path parent = p.parent_path();
    return parent.empty() ? folder : parent.string();
}

std::string FolderListing::HomeFolder() {
    const char* home = std::getenv("HOME");
    return home && *home ? home : "/";
}

FolderListing::ReadResult FolderListing::ReadFile(const std::string& path, size_t maxBytes,
                                                  std::string& bytes) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return ReadResult::Unreadable;
    const auto size = fs::file_size(path, ec);
    if (ec) return ReadResult::Unreadable;
    if (size > maxBytes) return ReadResult::TooLarge;
    std::ifstream in(path, std::ios::binary);
    if (!in) return ReadResult::Unreadable;
    bytes.assign(static_cast<size_t>(size), '\0');
    // A file that shrank since its size was taken ends the read early and is refused; `bytes` has
    // been overwritten by then.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return ReadResult::Unreadable;
    return ReadResult::Ok;
}
