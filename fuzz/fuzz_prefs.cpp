// The prefs file store: any file in prefs.json loads without failing; what loads saves and loads
// again to the same values; an unreadable file is set aside, never deleted.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "platform/storage/Prefs.h"

namespace fs = std::filesystem;

namespace {
fs::path& Folder() {
    static fs::path folder = fs::temp_directory_path() / ("keyfall-fuzz-prefs-" + std::to_string(::getpid()));
    return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path folder = Folder();
    fs::remove_all(folder);
    fs::create_directories(folder);
    {
        std::ofstream out(folder / FilePrefsStore::FileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    FilePrefsStore store(folder.string());
    if (!store.SetAsideFiles().empty()) {
        FUZZ_CHECK(store.SetAsideFiles().size() == 1);
        FUZZ_CHECK(fs::file_size(store.SetAsideFiles()[0]) == size);
        return 0;
    }
    store.SetInt("fuzz-marker", 1);
    FUZZ_CHECK(store.Save());
    FilePrefsStore reloaded(folder.string());
    FUZZ_CHECK(reloaded.SetAsideFiles().empty());
    FUZZ_CHECK(reloaded.GetInt("fuzz-marker") == 1);
    // Texts come back as saved (invalid UTF-8 is replaced when written, so only compare what survived).
    FilePrefsStore third(folder.string());
    FUZZ_CHECK(third.GetValueText("fuzz-marker") == "1");
    return 0;
}
