#include "tests/support/ProcessReset.h"

#include <memory>

#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "ads_analytics/AdMobManager.h"
#include "data/GameDefine.h"
#include "data/GlobalSetting.h"
#include "gameplay/GameLaunch.h"
#include "gameplay/GameManager.h"
#include "gameplay/PopupGameResult.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/gfx/Sprite.h"
#include "platform/services/AdService.h"
#include "platform/services/AttributionService.h"
#include "platform/services/FakeAdService.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/Resources.h"
#include "progression/DateTime.h"
#include "progression/SessionData.h"
#include "ui/SceneGame.h"

namespace {
// The content folder the program starts with (the built-in one, or KEYFALL_CONTENT).
const std::string& StartContentRoot() {
    static const std::string root = Resources::ContentRoot();
    return root;
}

// Tests never write into the player's real data folder: a scratch folder per test process.
std::string ScratchDataFolder() {
    return (std::filesystem::temp_directory_path() / ("keyfall-tests-" + std::to_string(::getpid())))
        .string();
}

class ResetBeforeEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        ResetProcessState();
        // An ad network that loads nothing until a test says so: offers stand and refuse, as they do
        // with a network that has no advert ready. A test of the game without a network installs none.
        AdService::Install(std::make_unique<FakeAdService>());
    }
    void OnTestProgramEnd(const ::testing::UnitTest&) override {
        std::error_code ec;
        std::filesystem::remove_all(ScratchDataFolder(), ec);
    }
};

// Registered before main runs the tests; gtest owns the listener.
const bool registered = [] {
    StartContentRoot();
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachTest);
    return true;
}();
}  // namespace

void ResetProcessState() {
    Runtime::Get().Shutdown();
    Runtime::Get().UseFixedClock(0.02);
    Time::SetFixedDeltaTime(0.02f);
    Random::InitState(1234);
    Screen::SetSize(720, 1280);
    SceneManager::SetSceneLoadedCallback(nullptr);
    Sprite::ClearCache();
    Prefs::UseMemoryStore();
    DataFolder::SetPath(ScratchDataFolder());
    Resources::SetContentRoot(StartContentRoot());
    DateTime::SetClock(nullptr);
    GlobalSetting::ConfigData = ConfigJson{};
    GameDefine::Reset();
    GameLaunch::Reset();
    GameManager::SetGameSong(nullptr);  // it belonged to the data manager the shutdown destroyed
    SessionData::normalModePlayCount = 0;
    // A test that built the whole game leaves the advert manager reaching into its popups; a later
    // test's refused advert would open a notice that nobody closes.
    AdMobManager::rewardAdShown.RemoveAllListeners();
    AdMobManager::rewardAdNotLoaded.RemoveAllListeners();
    AdMobManager::bannerClicked.RemoveAllListeners();
    AdMobManager::SetAgeGate(false, 0);
    AdMobManager::trace.RemoveAllListeners();
    PopupGameResult::showRecommendedSong.RemoveAllListeners();
    SceneGame::escapePressed.RemoveAllListeners();
    AttributionService::Install(nullptr);
}
