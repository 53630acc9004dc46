// The save record through PlayerDataManager: a stored text loads without failing; once a start has
// moved its access dates on, a record saved and loaded again at the same moment saves the same text
// (nothing is lost or changed by a round trip); an unreadable one is never saved over while it cannot
// be kept aside.
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "platform/core/Runtime.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"
#include "progression/DateTime.h"
#include "progression/PlayerDataManager.h"

namespace {
// Loads whatever is stored under the record's key, as a program start does, and saves it.
bool LoadAndSave() {
    Runtime::Get().Shutdown();
    return PlayerDataManager::Instance()->SaveData();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Runtime::Get().UseFixedClock(0.02);
    // No data folder: unreadable records cannot be copied aside, so they must stay untouched.
    DataFolder::SetPath("/dev/null/keyfall-fuzz");
    DateTime::SetClock([] { return DateTime::Make(2024, 3, 10, 12, 0, 0); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Prefs::UseMemoryStore();
    Prefs::SetString(PlayerDataManager::UserDataKey, text);
    if (!LoadAndSave()) {
        FUZZ_CHECK(Prefs::GetString(PlayerDataManager::UserDataKey) == text);
        Runtime::Get().Shutdown();
        return 0;
    }
    FUZZ_CHECK(!Prefs::GetString(PlayerDataManager::UserDataKey).empty());
    // The first start moved the dates and perhaps reset the day's spins; the next starts change nothing.
    FUZZ_CHECK(LoadAndSave());
    const std::string second = Prefs::GetString(PlayerDataManager::UserDataKey);
    FUZZ_CHECK(LoadAndSave());
    FUZZ_CHECK(Prefs::GetString(PlayerDataManager::UserDataKey) == second);
    Runtime::Get().Shutdown();
    return 0;
}
