/*
 * Keeps settings as keyed values in one ordered JSON object and, in the file store, carries them
 * to disk and back. Setters only change memory and mark it dirty; Save or SaveInBackground turns
 * the contents into text on the calling thread, checks that it could be read back, and hands it to
 * WriteAndReport, directly or through the writer. Loading tries the main file, then the backup,
 * then starts empty. The static Prefs functions forward to one current store, which can be
 * replaced while the program runs.
 */
#include "platform/storage/Prefs.h"

#include "platform/storage/AtomicFile.h"
#include "platform/storage/FileReader.h"
#include "platform/storage/JsonInt.h"
#include "platform/storage/PrefsFileFormat.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto it = values.find(key);
    if (it == values.end() || !it->is_string()) return defaultValue;
    return it->get<std::string>();
}

void PrefsStore::SetString(const std::string& key, const std::string& value) {
    values[key] = value;
    dirty = true;
}

int PrefsStore::GetInt(const std::string& key, int defaultValue) const {
    const auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    // A text, a float or an integer beyond 32 bits, such as 3000000000, gives the default too.
    return JsonInt32(*it).value_or(defaultValue);
}

void PrefsStore::SetInt(const std::string& key, int value) {
    values[key] = value;
    dirty = true;
}

bool PrefsStore::HasKey(const std::string& key) const {
    return values.contains(key);
}

std::string PrefsStore::GetValueText(const std::string& key) const {
    const auto it = values.find(key);
    // A text comes with its JSON quotes, so a stored empty text gives two quote characters and
    // differs from a missing key.
    return it == values.end() ? std::string() : it->dump();
}

void PrefsStore::DeleteKey(const std::string& key) {
    // Deleting a missing key changes nothing, so it must not cause a write.
    if (values.erase(key) > 0) dirty = true;
}

void PrefsStore::DeleteAll() {
    if (!values.empty()) dirty = true;
    values = nlohmann::ordered_json::object();
}

bool MemoryPrefsStore::Save() {
    dirty = false;
    return true;
}

namespace {
std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}
}  // namespace

FilePrefsStore::FilePrefsStore(std::string folder_) : folder(std::move(folder_)) {
    if (folder.empty()) folder = ".";
    // The path needs the final folder, and Load needs the path. No write has been posted yet, so
    // Load may set `mainUnreadable` freely.
    path = (fs::path(folder) / FileName).string();
    Load();
}

std::string FilePrefsStore::TryRead(const std::string& file) {
    const FileReader::Result read = FileReader::Read(file, PrefsFileFormat::MaxFileBytes);
    if (!read.contents) return read.error;
    // `values` is replaced only on success, so a failed read leaves nothing half loaded.
    return PrefsFileFormat::Read(*read.contents, values);
}

bool FilePrefsStore::SetAside(const std::string& file, const std::string& reason) {
    const std::string base = file + ".bad-" + TimeStamp();
    std::string target = base;
    std::error_code ec;
    // The stamp counts whole seconds, so a second file in the same second needs another name: the
    // base name, then "-2", "-3" and so on. Renaming onto an existing name would replace the file
    // kept there.
    for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    if (std::rename(file.c_str(), target.c_str()) != 0) {
        std::fprintf(stderr, "keyfall: %s is unreadable (%s) and could not be moved aside: %s\n",
                     file.c_str(), reason.c_str(), std::strerror(errno));
        return false;
    }
    setAside.push_back(target);
    std::fprintf(stderr, "keyfall: %s was unreadable (%s); kept it as %s\n", file.c_str(), reason.c_str(),
                 target.c_str());
    return true;
}

void FilePrefsStore::Load() {
    values = nlohmann::ordered_json::object();
    dirty = false;
    const std::string backup = path + ".bak";
    std::error_code ec;
    mainUnreadable = false;
    // exists follows links and is false for a link whose target is gone; is_symlink still counts
    // that as a main file, so it is tried and set aside rather than taken for missing.
    const bool mainThere = fs::exists(path, ec) || fs::is_symlink(path, ec);
    if (mainThere) {
        const std::string reason = TryRead(path);
        if (reason.empty()) return;
        // An unreadable file that stays in place must never be rotated over a good backup.
        mainUnreadable = !SetAside(path, reason);
    }
    // A missing main file with a backup present means a save stopped between its two renames; the
    // backup is then the last complete version.
    if (fs::exists(backup, ec)) {
        const std::string reason = TryRead(backup);
        if (reason.empty()) {
            // An unreadable main file has said its line already, with the backup as what follows.
            if (!mainThere)
                std::fprintf(stderr, "keyfall: %s was missing; recovered the previous version from %s\n",
                             path.c_str(), backup.c_str());
            // Write the recovered contents back so the main file exists again.
            dirty = true;
            return;
        }
        SetAside(backup, reason);
    }
    // The store starts empty and not dirty, yet the next Save still writes if no main file exists.
    values = nlohmann::ordered_json::object();
}

FilePrefsStore::~FilePrefsStore() {
    // A posted write uses this object through `this`, so it must end before the members go.
    writer.Wait();
}

bool FilePrefsStore::Save() {
    // A background write that failed left the file behind the contents, so it counts as a change.
    const bool behind = !writer.Wait();
    std::error_code ec;
    if (!dirty && !behind && fs::exists(path, ec)) return true;
    const std::string text = ContentsText();
    // A refusal leaves `dirty` as it was and the file on disk untouched.
    if (const std::string why = PrefsFileFormat::CheckWritable(values, text.size()); !why.empty()) {
        ReportRefusal(why);
        return false;
    }
    dirty = false;
    if (WriteAndReport(text)) return true;
    dirty = true;  // the next save tries again
    return false;
}

void FilePrefsStore::SaveInBackground() {
    std::error_code ec;
    // Skips only when memory, writer and disk agree: no change, no write under way, the last one
    // successful and the file present.
    if (!dirty && !writer.Busy() && writer.LastOk() && fs::exists(path, ec)) return;
    std::string text = ContentsText();
    if (std::string why = PrefsFileFormat::CheckWritable(values, text.size()); !why.empty()) {
        // Reported through the writer, so the caller hears of it as of any failed write.
        writer.Post([this, why = std::move(why)] { return ReportRefusal(why), false; });
        return;
    }
    // Cleared before the outcome is known, so a setter called during the write marks a new change.
    // A failure is not lost: LastOk here and Wait in Save bring it back.
    dirty = false;
    // The task owns its text, so `values` can change on the calling thread while the disk is
    // written.
    writer.Post([this, text = std::move(text)] { return WriteAndReport(text); });
}

void FilePrefsStore::ReportRefusal(const std::string& why) const {
    std::fprintf(stderr, "keyfall: did not save %s: %s, and it could not be read back\n", path.c_str(),
                 why.c_str());
}

std::string FilePrefsStore::ContentsText() const {
    // Texts that are not valid UTF-8 are written with replacement characters rather than failing.
    return values.dump(1, '\t', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool FilePrefsStore::WriteAndReport(const std::string& text) {
    const char* failure = WriteOut(text);
    if (!failure) return true;
    // errno still belongs to the failed step, so no call that could change it may come between
    // WriteOut and this line.
    std::fprintf(stderr, "keyfall: could not save %s: %s: %s\n", path.c_str(), failure, std::strerror(errno));
    return false;
}

const char* FilePrefsStore::WriteOut(const std::string& text) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // An unreadable main file that stays in place is never rotated over a good backup.
    AtomicFile::Options options;
    if (!mainUnreadable) options.keepPreviousAs = path + ".bak";
    if (const char* failure = AtomicFile::Write(path, text, options)) return failure;
    // The main file now holds contents written here, so the next save may keep it as the backup.
    mainUnreadable = false;
    return nullptr;
}

namespace {
std::unique_ptr<PrefsStore>& Current() {
    // Built on first use, so preferences work before any store is chosen, even from another
    // static's initialiser.
    static std::unique_ptr<PrefsStore> store = std::make_unique<MemoryPrefsStore>();
    return store;
}
}  // namespace

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}
void Prefs::SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
}
int Prefs::GetInt(const std::string& key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
void Prefs::SetInt(const std::string& key, int value) {
    Store().SetInt(key, value);
}
bool Prefs::HasKey(const std::string& key) {
    return Store().HasKey(key);
}
std::string Prefs::GetValueText(const std::string& key) {
    return Store().GetValueText(key);
}
void Prefs::DeleteKey(const std::string& key) {
    Store().DeleteKey(key);
}
void Prefs::DeleteAll() {
    Store().DeleteAll();
}
bool Prefs::Save() {
    return Store().Save();
}
void Prefs::SaveInBackground() {
    Store().SaveInBackground();
}
bool Prefs::Writing() {
    return Store().Writing();
}
bool Prefs::LastWriteOk() {
    return Store().LastWriteOk();
}
void Prefs::WaitForWrites() {
    Store().WaitForWrites();
}

void Prefs::UseStore(std::unique_ptr<PrefsStore> store) {
    // A null store becomes a memory store, so Store() can always dereference. The old store is
    // destroyed here: a file store waits for its posted write but does not save later changes, so
    // call Save first to keep them. References from Store() end here too.
    Current() = store ? std::move(store) : std::make_unique<MemoryPrefsStore>();
}
void Prefs::UseMemoryStore() {
    UseStore(std::make_unique<MemoryPrefsStore>());
}
void Prefs::UseFileStore(const std::string& folder) {
    // The new store loads before the old one is destroyed. When both use the same folder, wait for
    // the old one's writes first, or the load may see the earlier contents.
    UseStore(std::make_unique<FilePrefsStore>(folder));
}
PrefsStore& Prefs::Store() {
    return *Current();
}
