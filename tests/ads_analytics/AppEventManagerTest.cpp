/*
 * Checks the analytics events the game reports, both as recorded calls and as bytes on disk. Some
 * tests read what the fixture's service kept in `events`; others go through WriteThroughFile,
 * which installs a JsonlAnalytics and returns the lines it wrote. Events are set off by jewel
 * changes on `player`, by direct SendAppEvent calls, or by FirstLoadGame starting up. The device
 * callbacks, the song in play and the process file size limit outlive a single call, so the code
 * that changes them also puts them back.
 */
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "ads_analytics/AppEventCommonParameters.h"
#include "app/FirstLoadGame.h"
#include "data/GameDataManager.h"
#include "gameplay/GameManager.h"
#include "platform/services/JsonlAnalytics.h"
#include "tests/ads_analytics/AdsFixture.h"

namespace {
class AppEventManagerTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        // A fixed id gives PLAYER_ID the same value on any machine, which the exact line
        // comparisons below rely on.
        AppEventCommonParameters::device.uniqueIdentifier = [] { return "device-7"; };
        // The jewel tests change the balance through `player` and expect events from that alone,
        // so the link has to be in place before they run.
        AppEventManager::ConnectPlayerDataHooks();
        app = AppEventManager::Instance();
    }
    void TearDown() override {
        // `device` is static, so the lambda set above would otherwise still answer in later tests.
        AppEventCommonParameters::device = {};
        AdsFixture::TearDown();
    }
    // The analytics file written through the desktop service, at a fixed time.
    std::vector<std::string> WriteThroughFile(const std::function<void()>& send,
                                              uintmax_t maxBytes = 1 << 20) {
        // From here on events go to the file, so a test using this helper looks at the returned
        // lines and not at `events`. The file is read while the service is still installed, so a
        // line counts only if it has reached the file by the time `send` returns.
        AnalyticsService::Install(std::make_unique<JsonlAnalytics>(
            dataDir.string(), maxBytes, [] { return "2024-03-10T12:00:00.000Z"; }));
        send();
        std::ifstream in(dataDir / JsonlAnalytics::FileName);
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    AppEventManager* app = nullptr;
};
}  // namespace

TEST_F(AppEventManagerTest, JewelEarnedIsOneJsonLineWithCommonParametersInOrder) {
    std::filesystem::create_directories(dataDir);
    const auto lines =
        WriteThroughFile([this] { player->GainJewel(30, EarnedBy::Reward_AD, 0.5f, 0.5f, 0); });
    ASSERT_EQ(lines.size(), 1u);
    // The earlier balance is worked out as after - 30, so the test holds for whatever amount a new
    // player starts with.
    const int after = player->GetJewelCount();
    // Comparing the whole line pins the order as well: the common parameters come first, then the
    // event's own EARNED_BY and HOW_MANY_JEWELS. The amount appears twice, as the bare number in
    // `value` and as quoted text among the parameters.
    EXPECT_EQ(lines[0],
              "{\"time\":\"2024-03-10T12:00:00.000Z\",\"name\":\"JEWEL_EARNED\",\"value\":30,\"params\":{"
              "\"PLATFORM\":\"Mobile Android\",\"PLAYER_ID\":\"device-7\",\"PLAYER_TOTAL_PLAY_COUNT\":\"0\","
              "\"PLAYER_DAYS_SINCE_INSTALL\":\"0\",\"IS_SOUND_ON\":\"YES\",\"TILE\":\"" +
                  std::to_string(player->GetSelectedTileIndex()) + "\",\"FAVORITE_SONG_TITLE\":\"" +
                  std::string(player->GetFavoriteSongData() ? player->GetFavoriteSongData()->GetSongEngTitle()
                                                            : "") +
                  "\",\"COUNT_UNLOCKED_SONGS\":\"" + std::to_string(player->GetUnlockSongCount()) +
                  "\",\"DID_PLAYER_EVER_WATCH_REWARD_AD\":\"NO\",\"PLAYER_JEWEL_BALANCE_BEFORE_EVENT\":\"" +
                  std::to_string(after - 30) + "\",\"PLAYER_JEWEL_BALANCE_AFTER_EVENT\":\"" +
                  std::to_string(after) + "\",\"EARNED_BY\":\"Reward AD\",\"HOW_MANY_JEWELS\":\"30\"}}");
}

TEST_F(AppEventManagerTest, JewelEventsCarryBalancesAndSkipZeroAmounts) {
    // Brings the balance to exactly 100 whatever it was, so using 30 has to report 100 before and
    // 70 after.
    player->GainJewel(100 - player->GetJewelCount(), EarnedBy::Level_Up, 0, 0, 0);
    // Drops what the top-up reported, leaving only the events of the step under test.
    events->events.clear();
    player->UseJewel(30, ConsumedBy::Add_Tile_Slot);
    const auto used = events->Named("JEWEL_CONSUMED");
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(Param(used[0], "PLAYER_JEWEL_BALANCE_BEFORE_EVENT"), "100");
    EXPECT_EQ(Param(used[0], "PLAYER_JEWEL_BALANCE_AFTER_EVENT"), "70");
    EXPECT_EQ(Param(used[0], "HOW_MANY_JEWELS"), "30");
    EXPECT_EQ(Param(used[0], "CATEGORY"), "Add Tile Slot");
    EXPECT_EQ(used[0].value, 30.0f);
    events->events.clear();
    app->SendAppEventJewelEarned(0, EarnedBy::Game_Reward);
    app->SendAppEventJewelConsumed(0, ConsumedBy::ETC);
    EXPECT_TRUE(events->events.empty());
}

TEST_F(AppEventManagerTest, FunnelStepsGoOutOncePerRunAndOnlyInTheFirstSession) {
    ASSERT_TRUE(player->IsFirstPlay());
    app->SendAppEventInitialLanchFunnel(InitialLaunchFunnelSteps::_01AppLaunched);
    // The same step again must add nothing: three calls, two events.
    app->SendAppEventInitialLanchFunnel(InitialLaunchFunnelSteps::_01AppLaunched);
    app->SendAppEventInitialLanchFunnel(InitialLaunchFunnelSteps::_08FirstTimeUnlockSong, "3");
    const auto funnel = events->Named("INITIAL_LAUNCH_FUNNEL");
    ASSERT_EQ(funnel.size(), 2u);
    EXPECT_EQ(Param(funnel[0], "STEP"), "01. App Launched");
    EXPECT_EQ(Param(funnel[0], "PARAMETER"), "N/A");
    EXPECT_EQ(Param(funnel[0], "SONG_NUMBER"), "-1");
    EXPECT_EQ(Param(funnel[0], "SONG_TITLE"), "N/A");
    // The funnel has its own list of common parameters, which starts here and not with PLATFORM as
    // the jewel event does.
    EXPECT_EQ(funnel[0].params.entries()[0].first, "PLAYER_TOTAL_PLAY_COUNT");
    EXPECT_EQ(Param(funnel[1], "STEP"), "08. First Time Unlock Song");
    EXPECT_EQ(Param(funnel[1], "PARAMETER"), "3");

    // The song the game was given is the funnel's, with nothing connected between the two.
    SongData* song = GameDataManager::Instance()->GetSong(3);
    ASSERT_NE(song, nullptr);
    GameManager::SetGameSong(song);
    // This step has not been sent yet in this test, so the once-per-run rule does not hold it back
    // and the count goes from 2 to 3.
    app->SendAppEventInitialLanchFunnel(InitialLaunchFunnelSteps::_03_3FirstPlay);
    const auto withSong = events->Named("INITIAL_LAUNCH_FUNNEL");
    ASSERT_EQ(withSong.size(), 3u);
    EXPECT_EQ(Param(withSong[2], "SONG_NUMBER"), "3");
    EXPECT_EQ(Param(withSong[2], "SONG_TITLE"), song->GetSongEngTitle());
    // The song is static state of GameManager, so it is cleared before it can show up in another
    // test's events.
    GameManager::SetGameSong(nullptr);

    // A returning player reports no funnel at all.
    player->userData.commonData.SetLastAccessTime(DateTime::Make(2024, 3, 9, 12, 0, 0));
    ASSERT_FALSE(player->IsFirstPlay());
    // Step 02 is also new in this test, so only the first-session rule can keep the count at 3.
    app->SendAppEventInitialLanchFunnel(InitialLaunchFunnelSteps::_02FirstGameScreenIsDisplayed);
    EXPECT_EQ(events->Named("INITIAL_LAUNCH_FUNNEL").size(), 3u);
}

TEST_F(AppEventManagerTest, EnumerationTextsAndTileNumbers) {
    EXPECT_EQ(AppEventManager::ReplaceUnderBar("Reward_AD"), "Reward AD");
    EXPECT_EQ(AppEventManager::ReplaceUnderBar("TILE_EDIT"), "TILE EDIT");
    // Each underscore becomes its own space; a run of them is not merged into one.
    EXPECT_EQ(AppEventManager::ReplaceUnderBar("__"), "  ");
    EXPECT_EQ(AppEventManager::EndState(0), "Failed");
    EXPECT_EQ(AppEventManager::EndState(2), "2 Star");
    // A custom tile's index is reported 10000 higher, so custom tile 2 becomes 10002 and cannot be
    // mistaken for completed tile 2.
    app->SendAppEventTileChanged(SelectTileType::Completed, 4, SelectTileType::Custom, 2);
    const auto changed = events->Named("TILE_CHANGED");
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(Param(changed[0], "TILE_TYPE_BEFORE"), "4");
    EXPECT_EQ(Param(changed[0], "TILE_TYPE_NEW"), "10002");
    app->SendAppEventTileCustomOpen("TILE_EDIT");
    EXPECT_EQ(Param(events->Named("TILE_CUSTOM_OPEN")[0], "WHERE_TOUCH"), "TILE EDIT");
}

TEST_F(AppEventManagerTest, RepeatedParameterKeepsItsPlaceAndTheFileRollsOver) {
    AnalyticsParams p;
    // PLATFORM is asked for twice but must appear once, at its first position, leaving two
    // entries.
    AppEventCommonParameters::SetCommonParamList(
        p, {ParamType::PLATFORM, ParamType::PLAYER_ID, ParamType::PLATFORM});
    ASSERT_EQ(p.entries().size(), 2u);
    EXPECT_EQ(p.entries()[0].first, "PLATFORM");
    // A quote inside a name is escaped so the line stays valid JSON, and a fractional value keeps
    // its fraction.
    EXPECT_EQ(JsonlAnalytics::FormatLine("t", "A\"B", 2.5f, p),
              "{\"time\":\"t\",\"name\":\"A\\\"B\",\"value\":2.5,\"params\":{\"PLATFORM\":\"Mobile Android\","
              "\"PLAYER_ID\":\"device-7\"}}");

    std::filesystem::create_directories(dataDir);
    // Six events do not fit in 1000 bytes, so the earlier lines have to move to the old file while
    // the current one stays within the limit and still holds at least one line.
    const auto lines = WriteThroughFile(
        [this] {
            for (int i = 0; i < 6; ++i) app->SendAppEventAdInterstitialCompleted();
        },
        1000);
    EXPECT_FALSE(lines.empty());
    EXPECT_TRUE(std::filesystem::exists(dataDir / JsonlAnalytics::OldFileName));
    EXPECT_LE(std::filesystem::file_size(dataDir / JsonlAnalytics::FileName), 1000u);
}

TEST_F(AppEventManagerTest, StartUpReportsAppLaunchedOnlyWhenTheServiceHasStarted) {
    GameObject::Create("FirstLoadObject")->AddComponent<FirstLoadGame>();
    Frames(2);
    EXPECT_TRUE(events->Named("INITIAL_LAUNCH_FUNNEL").empty()) << "the service has not finished starting";
    // Until this call the fixture's service counts as still starting. The step reported during the
    // two frames must be held back, then delivered once, not lost.
    events->Complete();
    const auto funnel = events->Named("INITIAL_LAUNCH_FUNNEL");
    ASSERT_EQ(funnel.size(), 1u);
    EXPECT_EQ(Param(funnel[0], "STEP"), "01. App Launched");
}

// Writes past the file size limit fail as on a full disk: the event is lost whole, and the lines
// before and after it stay readable.
TEST_F(AppEventManagerTest, AnEventThatDoesNotFitLeavesNoPartOfItsLine) {
    std::filesystem::create_directories(dataDir);
    const auto lines = WriteThroughFile([this] {
        app->SendAppEventAdInterstitialCompleted();
        // The size after one complete line is the mark the file has to return to when the next
        // write fails.
        const uintmax_t size = std::filesystem::file_size(dataDir / JsonlAnalytics::FileName);
        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // Going over the limit raises SIGXFSZ, which by default ends the process. Ignoring it
        // first turns the overrun into an ordinary write error.
        void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tight = saved;
        // Leaves room for 10 more bytes, so the next line can start but not finish. Only the soft
        // limit is lowered, which lets the process raise it again afterwards.
        tight.rlim_cur = static_cast<rlim_t>(size + 10);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
        app->SendAppEventAdInterstitialCompleted();
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        // The size is back at the mark, so the bytes that did fit were taken away again.
        EXPECT_EQ(std::filesystem::file_size(dataDir / JsonlAnalytics::FileName), size);
        app->SendAppEventAdInterstitialCompleted();
    });
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) EXPECT_EQ(line.front(), '{') << line;
    // Time and event are the same, so equal lines show that the third event began on a fresh line
    // and not behind a remnant of the second.
    EXPECT_EQ(lines[0], lines[1]);
}
