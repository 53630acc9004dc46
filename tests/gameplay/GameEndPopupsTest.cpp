#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/AdMobManager.h"
#include "audio/SongPlayManager.h"
#include "gameplay/PopupGameOver.h"
#include "gameplay/PopupGameResult.h"
#include "gameplay/TierUI.h"
#include "platform/input/Input.h"
#include "platform/services/AdService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/FakeAdService.h"
#include "platform/services/FakeAnalytics.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/services/SimulatedAdOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "progression/PlayerDataManager.h"
#include "progression/SessionData.h"
#include "tests/gameplay/GameplayFixture.h"
#include "ui/AdPresenter.h"
#include "ui/PopupManager.h"
#include "ui/PopupNotice.h"
#include "ui/SceneControlManager.h"
#include "ui/SceneGame.h"

namespace {
// A game scene over a small chart with a fake ad network (adverts load and pay when the test says)
// and recorded analytics, so a run can be taken through the game-over and result popups.
class GameEndPopupsTest : public GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        SessionData::normalModePlayCount = 0;
        auto fakeAds = std::make_unique<FakeAdService>();
        ads = fakeAds.get();
        AdService::Install(std::move(fakeAds));
        auto fakeEvents = std::make_unique<FakeAnalytics>();
        events = fakeEvents.get();
        AnalyticsService::Install(std::move(fakeEvents));
        traceListener =
            AdMobManager::trace.AddListener([this](const std::string& line) { adTrace.push_back(line); });
    }
    void TearDown() override {
        AdMobManager::trace.RemoveListener(traceListener);
        GameplayFixture::TearDown();
        AdService::Install(nullptr);
        AnalyticsService::Install(nullptr);
        SessionData::normalModePlayCount = 0;
    }
    // Normal tiles on rows 3..last, with speed-up markers at the given rows.
    SongData* Chart(int last, std::vector<int> speedUps = {}) {
        std::vector<ChartEntry> e;
        for (int r = 3; r <= last; ++r) {
            for (int s : speedUps)
                if (s == r) e.push_back({"C-1", RowTime(r)});
            e.push_back({"C0", RowTime(r)});
            e.push_back({"C4", RowTime(r)});
        }
        return AddChart(e);
    }
    void BuildAndStart(SongData* song) {
        Build(song);
        manager->onResultSettled.AddListener([this](const GameRunResult&) { ++settled; });
        AdMobManager::Instance();
        StartRun();
        Freeze();
    }
    Tile* TileOnRow(int row) const {
        for (Tile* t : NoteTiles())
            if (t->row == row) return t;
        return nullptr;
    }
    void PressRow(int row) {
        PlaceRow(row, 0);
        Frames(2);
        Tile* tile = TileOnRow(row);
        ASSERT_NE(tile, nullptr) << "row " << row;
        Tap(tile->col, row);
        Freeze();
    }
    // Lets the row's tile pass the bottom edge, then waits for the game-over popup.
    PopupGameOver* MissRow(int row) {
        PlaceRow(row, -271);
        Frames(2);
        for (int i = 0; i < 50 * 4; ++i) {
            if (auto* p = dynamic_cast<PopupGameOver*>(Popups().GetCurrentPopup())) return p;
            Frames(1);
        }
        return nullptr;
    }
    static PopupManager& Popups() { return *PopupManager::Instance(); }
    static PlayerDataManager& Player() { return *PlayerDataManager::Instance(); }
    PopupGameResult* TopResult() const { return dynamic_cast<PopupGameResult*>(Popups().GetCurrentPopup()); }
    static int LitStars(const PopupGameResult& popup) {
        int lit = 0;
        for (const auto& star : popup.tierUI->imageTierOn) lit += star->gameObject()->activeSelf();
        return lit;
    }
    FakeAdService::Rewarded& rewarded() { return ads->rewarded; }
    void PayReward() {
        rewarded().OnAdRewarded();
        rewarded().OnAdClosed();
        Frames(1);
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (const std::string& l : adTrace) n += l == line;
        return n;
    }

    FakeAdService* ads = nullptr;
    FakeAnalytics* events = nullptr;
    std::vector<std::string> adTrace;
    int traceListener = 0;
    int settled = 0;
};
}  // namespace

TEST_F(GameEndPopupsTest, GameOverCountsThreeTwoOneAndThenTheResultOpens) {
    BuildAndStart(Chart(12));
    PressRow(3);
    PopupGameOver* popup = MissRow(4);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(manager->isEndGame);
    // Only the revive and the count lead out: the background tap and the back key are off.
    Popups().CloseByBackBlock();
    EXPECT_EQ(Popups().GetCurrentPopup(), popup);
    EXPECT_FALSE(popup->canBackButtonClose);
    for (const char* digit : {"3", "2", "1"}) {
        Seconds(0.5);
        EXPECT_EQ(popup->textRemainCount->text, digit);
        EXPECT_EQ(settled, 0);
        Seconds(0.5);
    }
    Seconds(0.1);
    ASSERT_NE(TopResult(), nullptr);
    EXPECT_EQ(Popups().OpenCount(), 1);
    EXPECT_EQ(settled, 1);
    EXPECT_TRUE(manager->isEndGame);
    EXPECT_FALSE(TopResult()->Result().cleared);
    const auto ended = events->Named("GAME_ENDED");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(AnalyticsParams::ToText(*ended[0].params.Find("END_STATE")), "Failed");
}

TEST_F(GameEndPopupsTest, TheBackKeyLeavesTheResultForTheLobbyButNeverEndsTheCountdown) {
    auto pressBack = [] {
        Input::KeyDown(KeyCode::Escape);
        Frames(1);
        Input::KeyUp(KeyCode::Escape);
        Frames(1);
    };
    BuildAndStart(Chart(12));
    // The scene's controller hears the back key, as in the game.
    GameObject::Create("SceneGame")->AddComponent<SceneGame>();
    PressRow(3);
    PopupGameOver* over = MissRow(4);
    ASSERT_NE(over, nullptr);
    pressBack();
    EXPECT_EQ(Popups().GetCurrentPopup(), over) << "the countdown popup keeps the key";
    EXPECT_FALSE(SceneControlManager::Instance()->IsSwitching());
    Seconds(3.2);
    PopupGameResult* result = TopResult();
    ASSERT_NE(result, nullptr);
    pressBack();
    // Retry stays in the scene; the only switch from the result is the one home.
    EXPECT_TRUE(SceneControlManager::Instance()->IsSwitching()) << "back from the result goes home";
    EXPECT_EQ(Count("interstitial ResultToLobby shown") + Count("interstitial ResultAndRestart shown"), 0)
        << "an odd run shows no advert on the way";
}

// Every popup a run can show covers the board: a lane key under it presses nothing, neither the
// board nor the popup's buttons (the game-over's Continue lies over a lane's due row).
TEST_F(GameEndPopupsTest, LaneKeysReachNoPopupOfARun) {
    const auto laneKeys = [] {
        for (KeyCode key : GameInput::kLaneKeys) {
            Input::KeyDown(key);
            Frames(1);
            Input::KeyUp(key);
            Frames(1);
        }
    };
    BuildAndStart(Chart(12));
    GameObject::Create("SceneGame")->AddComponent<SceneGame>();
    AdPresenter::Instance();  // a refused advert opens its notice
    rewarded().loaded = true;
    PressRow(3);
    PopupGameOver* over = MissRow(4);
    ASSERT_NE(over, nullptr);
    Seconds(0.5);
    laneKeys();
    EXPECT_EQ(Popups().GetCurrentPopup(), over);
    EXPECT_EQ(rewarded().shows, 0) << "no key pressed Continue";

    rewarded().loaded = false;
    over->ReviveByAd();  // no advert: the notice covers the count
    ASSERT_EQ(Popups().GetCurrentPopupType(), PopupType::PopupNotice);
    laneKeys();
    EXPECT_EQ(Popups().GetCurrentPopupType(), PopupType::PopupNotice);
    Popups().GetCurrentPopup()->OnPopupClose();

    Seconds(3.2);
    PopupGameResult* result = TopResult();
    ASSERT_NE(result, nullptr);
    rewarded().loaded = true;
    laneKeys();
    EXPECT_EQ(TopResult(), result);
    EXPECT_EQ(rewarded().shows, 0) << "no key pressed the bonus";
    EXPECT_FALSE(SceneControlManager::Instance()->IsSwitching());

    Popups().Open(PopupType::PopupLevelUp);
    ASSERT_EQ(Popups().GetCurrentPopupType(), PopupType::PopupLevelUp);
    laneKeys();
    EXPECT_EQ(Popups().GetCurrentPopupType(), PopupType::PopupLevelUp);
    EXPECT_EQ(Count("reward Continue shown") + Count("reward Result_Jewel shown"), 0);
    EXPECT_EQ(settled, 1);
}

// Enter or Space is the popup's main button: Continue on the count, Retry on the result.
TEST_F(GameEndPopupsTest, EnterPressesContinueAndSpacePressesRetry) {
    const auto press = [](KeyCode key) {
        Input::KeyDown(key);
        Frames(1);
        Input::KeyUp(key);
        Frames(1);
    };
    BuildAndStart(Chart(12));
    GameObject::Create("SceneGame")->AddComponent<SceneGame>();
    PressRow(3);
    PopupGameOver* over = MissRow(4);
    ASSERT_NE(over, nullptr);
    rewarded().loaded = true;
    press(KeyCode::Return);
    EXPECT_EQ(rewarded().shows, 1);
    EXPECT_FALSE(manager->isPlaying) << "the key started no tile beneath";
    rewarded().OnAdClosed();  // walked away from the video: the count goes on
    Seconds(3.5);
    ASSERT_NE(TopResult(), nullptr);
    press(KeyCode::Space);
    EXPECT_EQ(Popups().OpenCount(), 0) << "retried";
    EXPECT_FALSE(SceneControlManager::Instance()->IsSwitching());
    EXPECT_FALSE(manager->isPlaying) << "the new board waits for its start tile";
    press(KeyCode::Space);
    EXPECT_TRUE(manager->isPlaying);
}

// A preview started from the result (its next-song row) stops at the retry and at every start tile.
TEST_F(GameEndPopupsTest, RetryAndEveryStartStopAPreview) {
    SongData* song = Chart(12);
    BuildAndStart(song);
    SongPlayManager* songs = SongPlayManager::Instance();
    PressRow(3);
    ASSERT_NE(MissRow(4), nullptr);
    Seconds(3.2);
    PopupGameResult* result = TopResult();
    ASSERT_NE(result, nullptr);
    songs->PlaySong(*song->GetSong());
    Seconds(1);
    ASSERT_TRUE(songs->songSequence.IsRunning());
    result->RetryGame();
    EXPECT_EQ(songs->currentPlaySong, nullptr);
    EXPECT_FALSE(songs->songSequence.IsRunning());
    recorder.Clear();
    Seconds(2);
    EXPECT_EQ(recorder.CountOf("C4"), 0) << "the preview is silent over the new board";

    songs->PlaySong(*song->GetSong());
    ASSERT_TRUE(songs->songSequence.IsRunning());
    StartRun();
    EXPECT_EQ(songs->currentPlaySong, nullptr);
    EXPECT_FALSE(songs->songSequence.IsRunning());
}

// With no advert network, or one whose videos never load, a run offers no advert: a miss ends the run
// without the revive count, and the result has no doubling.
TEST_F(GameEndPopupsTest, WithoutAdvertsARunOffersNone) {
    for (const bool networkFails : {true, false}) {
        SCOPED_TRACE(networkFails ? "ads fail" : "ads off");
        if (!networkFails) {
            AdService::Install(nullptr);
            ads = nullptr;
        }
        BuildAndStart(Chart(12));
        if (networkFails) {
            rewarded().OnAdFailedToLoad();
            Frames(1);
        }
        PressRow(3);
        PlaceRow(4, -271);
        for (int i = 0; i < 50 * 5 && !TopResult(); ++i) {
            ASSERT_NE(Popups().GetCurrentPopupType(), PopupType::PopupGameOver);
            Frames(1);
        }
        PopupGameResult* result = TopResult();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(settled, 1);
        EXPECT_FALSE(result->bonusJewelButton->gameObject()->activeSelf());
        EXPECT_TRUE(result->isShowRewardAd) << "no offer to report as declined";
        Runtime::Get().Shutdown();
        settled = 0;
    }
}

// The desktop's network pauses the game behind its video, as a phone does: the doubled jewels come
// when the video has closed, in view, and not while "Reward earned!" still covers the result.
TEST_F(GameEndPopupsTest, DoubledJewelsArriveOnlyOnceTheVideoHasClosed) {
    SimulatedAdNetwork::Settings settings;
    settings.loadSeconds = 0.1;
    settings.rewardedSeconds = 2;
    settings.autoClose = true;
    AdService::Install(std::make_unique<SimulatedAdNetwork>(settings));
    ads = nullptr;
    // Frames wait for the network's thread after each frame.
    SongData* song = Chart(8, {4, 5});
    song->difficulty = Difficulty::Normal;
    BuildAndStart(song);
    for (int r = 3; r <= 8; ++r) PressRow(r);
    PlaceRow(8, -2 * 270.0f);
    Frames(3);
    PopupGameResult* popup = TopResult();
    ASSERT_NE(popup, nullptr);
    Frames(20);  // the video loads
    const int jewels = Player().GetJewelCount();
    popup->GetBonusJewelByAds();
    SimulatedAdOverlay* overlay = SimulatedAdOverlay::Existing();
    ASSERT_TRUE(overlay && overlay->isShowing());
    Frames(120);  // played to its end: "Reward earned!"
    ASSERT_TRUE(overlay->isShowing());
    EXPECT_EQ(Count("reward Result_Jewel earned"), 0);
    EXPECT_FALSE(popup->IsBonusTaken());
    EXPECT_EQ(Player().GetJewelCount(), jewels);
    EXPECT_TRUE(popup->bonusJewelButton->interactable);
    for (int i = 0; i < 100 && overlay->isShowing(); ++i) Frames(1);
    Frames(3);
    EXPECT_EQ(Count("reward Result_Jewel earned"), 1);
    EXPECT_TRUE(popup->IsBonusTaken());
    EXPECT_EQ(Player().GetJewelCount(), jewels + 20);
    EXPECT_FALSE(popup->bonusJewelButton->interactable);
}

TEST_F(GameEndPopupsTest, CountHoldsWhileAnotherPopupCoversIt) {
    BuildAndStart(Chart(12));
    PressRow(3);
    PopupGameOver* popup = MissRow(4);
    ASSERT_NE(popup, nullptr);
    Seconds(1.5);
    ASSERT_EQ(popup->textRemainCount->text, "2");
    auto* notice = Popups().Open<PopupNotice>(PopupType::PopupNotice);
    ASSERT_NE(notice, nullptr);
    Seconds(4);
    EXPECT_EQ(settled, 0);
    EXPECT_TRUE(popup->IsCounting());
    notice->OnPopupClose();
    ASSERT_EQ(Popups().GetCurrentPopup(), popup);
    // Uncovered, the digit it had reached stays a full second again.
    Seconds(0.5);
    EXPECT_EQ(popup->textRemainCount->text, "2");
    Seconds(1);
    EXPECT_EQ(popup->textRemainCount->text, "1");
    Seconds(1);
    EXPECT_EQ(settled, 1);
    ASSERT_NE(TopResult(), nullptr);
}

TEST_F(GameEndPopupsTest, ReviveByAdKeepsTheScoreClearsTheComboAndCanBeRepeated) {
    BuildAndStart(Chart(14));
    for (int r = 3; r <= 5; ++r) PressRow(r);
    manager->currentCombo = 3;
    const int score = manager->currentScore;
    PopupGameOver* popup = MissRow(6);
    ASSERT_NE(popup, nullptr);

    // No advert loaded: nothing is shown and the count goes on.
    popup->ReviveByAd();
    EXPECT_EQ(rewarded().shows, 0);
    EXPECT_TRUE(popup->IsCounting());

    for (int revive = 1; revive <= 2; ++revive) {
        SCOPED_TRACE("revive " + std::to_string(revive));
        ASSERT_EQ(popup->RemainCount(), 3);
        rewarded().loaded = true;
        popup->ReviveByAd();
        ASSERT_EQ(rewarded().shows, revive);
        Seconds(0.5);
        PayReward();
        EXPECT_EQ(Popups().OpenCount(), 0);
        EXPECT_FALSE(popup->IsCounting());
        EXPECT_EQ(manager->reviveCount, revive);
        EXPECT_EQ(manager->currentScore, score);
        EXPECT_EQ(manager->currentCombo, 0);
        EXPECT_FALSE(manager->isEndGame);
        ASSERT_NE(RestartTile(), nullptr);
        const auto continued = events->Named("GAME_CONTINUED");
        ASSERT_EQ(continued.size(), static_cast<size_t>(revive));
        EXPECT_EQ(AnalyticsParams::ToText(*continued.back().params.Find("COST_TYPE")), "AD");
        // The stopped count never ends the revived run.
        Seconds(4);
        EXPECT_EQ(settled, 0);

        TileRestart* restart = RestartTile();
        Tap(restart->col, restart->row);
        ASSERT_TRUE(manager->isPlaying);
        Freeze();
        // The same tile is missed again: a fresh popup with a fresh count.
        popup = MissRow(6);
        ASSERT_NE(popup, nullptr);
    }
    EXPECT_EQ(popup->textRemainCount->text, "3");
}

TEST_F(GameEndPopupsTest, ResultCreditsOnceAndTheBonusPaysOnceThenARetryScoresLess) {
    SongData* song = Chart(8, {4, 5});
    song->difficulty = Difficulty::Normal;
    BuildAndStart(song);
    ads->interstitial->loaded = true;
    const int jewelsAtStart = Player().GetJewelCount();
    for (int r = 3; r <= 8; ++r) PressRow(r);
    PlaceRow(8, -2 * 270.0f);
    Frames(3);
    PopupGameResult* popup = TopResult();
    ASSERT_NE(popup, nullptr);
    // The first run of the program run shows no interstitial before its result.
    EXPECT_EQ(Count("interstitial IngameToResult shown"), 0);
    EXPECT_EQ(recorder.CountOf("sfx_result_star_02"), 1);
    EXPECT_EQ(settled, 1);
    EXPECT_TRUE(popup->Result().cleared);
    EXPECT_EQ(popup->textScore->text, std::to_string(manager->currentScore));
    EXPECT_EQ(popup->textGainJewelCount->text, "+20");
    EXPECT_EQ(popup->textGainExpCount->text, "+20");
    EXPECT_TRUE(popup->bestTag->activeSelf());
    EXPECT_EQ(LitStars(*popup), 2);
    EXPECT_TRUE(popup->bonusJewelButton->interactable);
    EXPECT_EQ(popup->ImagebonusJewelButton->sprite, popup->spriteAdButtonEnabled);
    EXPECT_EQ(popup->textBonusJewelButton->text, "Double jewels");
    EXPECT_FALSE(popup->isShowRewardAd);
    EXPECT_EQ(Player().GetJewelCount(), jewelsAtStart + 20);

    ASSERT_FALSE(popup->favoriteToggle->isOn());
    popup->favoriteToggle->SetIsOn(true);
    EXPECT_TRUE(Player().IsFavoriteSong(song->id));

    rewarded().loaded = true;
    popup->GetBonusJewelByAds();
    PayReward();
    EXPECT_EQ(Player().GetJewelCount(), jewelsAtStart + 40);
    EXPECT_TRUE(popup->IsBonusTaken());
    EXPECT_FALSE(popup->bonusJewelButton->interactable);
    EXPECT_EQ(popup->ImagebonusJewelButton->sprite, popup->spriteAdButtonDisabled);
    // A second press shows nothing and credits nothing.
    rewarded().loaded = true;
    popup->GetBonusJewelByAds();
    EXPECT_EQ(rewarded().shows, 1);
    EXPECT_EQ(Player().GetJewelCount(), jewelsAtStart + 40);

    // A retry: back to the start tiles, and a run that ends before any speed-up.
    popup->RetryGame();
    EXPECT_EQ(Popups().OpenCount(), 0);
    EXPECT_FALSE(manager->isStartGame);
    EXPECT_TRUE(manager->buttonHome->activeSelf());
    Frames(1);
    StartRun();
    Freeze();
    PressRow(3);
    ASSERT_NE(MissRow(4), nullptr);
    Seconds(3.1);
    popup = TopResult();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(settled, 2);
    // The second run of the program run does show one.
    EXPECT_EQ(Count("interstitial IngameToResult shown"), 1);
    EXPECT_EQ(recorder.CountOf("sfx_result_star_01"), 1);
    EXPECT_FALSE(popup->bestTag->activeSelf());
    EXPECT_EQ(popup->textGainJewelCount->text, "+0");
    EXPECT_EQ(popup->textGainExpCount->text, "+0");
    EXPECT_EQ(LitStars(*popup), 0);
    EXPECT_FALSE(popup->bonusJewelButton->interactable);
    EXPECT_EQ(popup->ImagebonusJewelButton->sprite, popup->spriteAdButtonDisabled);
    // The greyed button says why rather than offering to double nothing.
    EXPECT_EQ(popup->textBonusJewelButton->text, "No jewels to double");
    EXPECT_TRUE(popup->isShowRewardAd);
    EXPECT_FALSE(popup->IsBonusTaken());
    rewarded().loaded = true;
    popup->GetBonusJewelByAds();
    EXPECT_EQ(rewarded().shows, 1);
    EXPECT_EQ(Player().GetJewelCount(), jewelsAtStart + 40);
}

TEST_F(GameEndPopupsTest, SongNameIsTheSecondPieceOfTheSongInfo) {
    EXPECT_EQ(PopupGameResult::SongNameOf("Petzold - Minuet in G"), "Minuet in G");
    EXPECT_EQ(PopupGameResult::SongNameOf("Traditional-  Oh Susanna - live "), "Oh Susanna");
    EXPECT_EQ(PopupGameResult::SongNameOf("  Untitled  "), "Untitled");
    EXPECT_EQ(PopupGameResult::SongNameOf("Key : Song_Info_99"), "Key : Song_Info_99");
}

TEST_F(GameEndPopupsTest, OpenSoundFollowsTheSpeedUps) {
    const struct {
        int speedUps;
        const char* sound;
    } cases[] = {{0, "sfx_result_star_01"}, {1, "sfx_result_star_01"}, {2, "sfx_result_star_02"},
                 {3, "sfx_result_star_03"}, {4, "sfx_result_star_01"}, {7, "sfx_result_star_01"}};
    for (const auto& c : cases)
        EXPECT_EQ(std::string(PopupGameResult::OpenSoundFor(c.speedUps)), c.sound) << c.speedUps;
}

TEST_F(GameEndPopupsTest, RetryAndLobbyShowAnInterstitialOnlyOnEvenRuns) {
    for (const bool lobby : {false, true}) {
        for (const int runs : {1, 2, 3, 4}) {
            SCOPED_TRACE(std::string(lobby ? "lobby" : "retry") + " after run " + std::to_string(runs));
            Runtime::Get().Shutdown();
            adTrace.clear();
            Build(Chart(6));
            AdMobManager::Instance();
            ads->interstitial->loaded = true;
            auto* popup = Popups().Open<PopupGameResult>(PopupType::PopupGameResult);
            ASSERT_NE(popup, nullptr);
            popup->SetData();
            SessionData::normalModePlayCount = runs;
            lobby ? popup->GoToLobby() : popup->RetryGame();
            const std::string shown =
                std::string("interstitial ") + (lobby ? "ResultToLobby" : "ResultAndRestart") + " shown";
            EXPECT_EQ(Count(shown), runs % 2 == 0 ? 1 : 0);
            EXPECT_EQ(adTrace.size(), runs % 2 == 0 ? 1u : 0u);
        }
    }
}
