#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/AdMobManager.h"
#include "app/GameScenes.h"
#include "gameplay/GameManager.h"
#include "online/PopupOrboGoogleFamiliesPolicy.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Texture2D.h"
#include "platform/input/Input.h"
#include "platform/services/AdService.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/services/SimulatedAdOverlay.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/UIRenderSystem.h"
#include "progression/PlayerDataManager.h"
#include "tests/support/FrameSteps.h"
#include "tests/ui/UiTestHelpers.h"
#include "ui/LobbySpinWheel.h"
#include "ui/PopupLobbySpin.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"

namespace {
// The real scenes with the desktop's simulated ad network, drawn. With KEYFALL_SCREENSHOT_DIR set the
// frames that matter are saved there.
class AdsOnScreenTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Prefs::UseMemoryStore();
        PopupOrboGoogleFamiliesPolicy::IsComplete = false;
        backend = std::make_unique<HeadlessBackend>(BackendOptions{});
        if (!backend->ok()) GTEST_SKIP() << "no offscreen video";
        Screen::SetSize(backend->width(), backend->height());
        UIRenderSystem::Get().SetRenderer(&backend->renderer());
        SimulatedAdNetwork::Settings settings;
        settings.autoClose = true;
        settings.rewardedSeconds = 4;
        AdService::Install(std::make_unique<SimulatedAdNetwork>(settings));
        traceListener =
            AdMobManager::trace.AddListener([this](const std::string& line) { traces.push_back(line); });
        SceneManager::SetSceneLoadedCallback([this](const std::string& n) { scene = n; });
        RegisterGameScenes();
    }
    void TearDown() override {
        SceneManager::SetSceneLoadedCallback(nullptr);
        UIRenderSystem::Get().SetRenderer(nullptr);
        UiFixture::TearDown();
        AdMobManager::trace.RemoveListener(traceListener);
        AdService::Install(nullptr);
        backend.reset();
        GameManager::SetGameSong(nullptr);
        Prefs::UseMemoryStore();
    }
    void DrawFrame(const char* saveAs = nullptr) {
        backend->BeginFrame(Color::black());
        Runtime::Get().Step();
        WaitForAdNetwork();
        frame = backend->renderer().ReadPixels();
        if (const char* dir = std::getenv("KEYFALL_SCREENSHOT_DIR"); dir && saveAs)
            backend->renderer().SavePNG(std::string(dir) + "/" + saveAs);
        backend->EndFrame();
    }
    // Frames nobody looks at are not drawn (drawing the lobby is the slow part of this test). Each
    // frame waits for the ad network's thread, so its events land in the frame they are due and the
    // test follows the network's clock, not the machine's speed.
    void Step(int frames) {
        Until([] { return false; }, frames);
    }
    bool Until(const std::function<bool()>& done, int maxFrames) {
        UIRenderSystem::Get().SetRenderer(nullptr);
        const bool reached = RunUntil(done, maxFrames);
        UIRenderSystem::Get().SetRenderer(&backend->renderer());
        return reached;
    }
    static bool Showing() { return SimulatedAdOverlay::Existing()->isShowing(); }
    // From the first start to the lobby, its entry finished.
    bool EnterLobby() {
        SceneManager::LoadScene("FirstLoadScene");
        return Until([this] { return scene == "Lobby" && !SceneControlManager::Instance()->IsSwitching(); },
                     400);
    }
    // In the lobby, a notice open and a rewarded video playing over it; `paid` counts its reward.
    bool RewardedAdvertOverANotice(int& paid) {
        if (!EnterLobby()) return false;
        PopupManager::Instance()->Open(PopupType::PopupNotice);
        Step(30);
        if (PopupManager::Instance()->GetCurrentPopupType() != PopupType::PopupNotice) return false;
        if (!AdMobManager::Instance()->ShowRewardAd(RewardAdPlacement::Continue, [&paid] { ++paid; }))
            return false;
        return Until(Showing, 100);
    }
    void PressBack() {
        Input::KeyDown(KeyCode::Escape);
        Step(1);
        Input::KeyUp(KeyCode::Escape);
        Step(1);
    }
    float Luma(int x, int y) const {
        const Color c = frame->GetPixel(x, y);
        return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    }

    std::unique_ptr<HeadlessBackend> backend;
    std::shared_ptr<Texture2D> frame;
    std::string scene;
    std::vector<std::string> traces;
    int traceListener = 0;
};
}  // namespace

TEST_F(AdsOnScreenTest, BannerOverTheLobbyAndARewardedVideoThatPaysAtItsEnd) {
    ASSERT_TRUE(EnterLobby());
    AdMobManager* ads = AdMobManager::Instance();
    // What the lobby does when it is shown.
    ads->ShowBannerAd();
    Step(2);
    DrawFrame("ads_lobby_banner.png");
    // A light strip 100 pixels high along the bottom, over the lobby's dark buttons.
    EXPECT_GT(Luma(700, 10), 0.85f);
    EXPECT_GT(Luma(360, 95), 0.85f);
    EXPECT_LT(Luma(700, 110), 0.6f);

    int paid = 0;
    ASSERT_TRUE(ads->ShowRewardAd(RewardAdPlacement::Continue, [&] { ++paid; }));
    Step(100);
    DrawFrame("ads_rewarded_playing.png");
    ASSERT_TRUE(Showing());
    EXPECT_LT(Luma(700, 10), 0.2f) << "the full-screen advert covers the banner and the lobby";
    EXPECT_EQ(paid, 0);
    // Four seconds of video, a second of "Reward earned!", then closed by itself. The game is paused
    // behind it, so the reward is paid once the advert has gone, where the player sees what it brings.
    Step(110);
    ASSERT_TRUE(Showing());
    DrawFrame("ads_reward_earned.png");
    EXPECT_EQ(paid, 0) << "nothing is paid behind the advert";
    Until([] { return !Showing(); }, 100);
    Step(5);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(Showing());
    EXPECT_EQ(traces, (std::vector<std::string>{"reward Continue shown", "reward Continue earned"}));
}

TEST_F(AdsOnScreenTest, BackKeyDuringAFullScreenAdvertLeavesThePopupBeneathOpen) {
    int paid = 0;
    ASSERT_TRUE(RewardedAdvertOverANotice(paid));
    PopupManager* popups = PopupManager::Instance();
    PressBack();
    EXPECT_TRUE(Showing());
    EXPECT_EQ(popups->GetCurrentPopupType(), PopupType::PopupNotice);

    EXPECT_TRUE(Until([] { return !Showing(); }, 400));
    Step(30);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(popups->GetCurrentPopupType(), PopupType::PopupNotice);
    // With the advert gone the key is the game's again.
    PressBack();
    Step(30);
    EXPECT_EQ(popups->GetCurrentPopup(), nullptr);
}

TEST_F(AdsOnScreenTest, TheBackKeyThatLeavesAPaidAdvertClosesNothingBeneath) {
    int paid = 0;
    ASSERT_TRUE(RewardedAdvertOverANotice(paid));
    PopupManager* popups = PopupManager::Instance();
    // Four seconds of video; the advert would close by itself a second after it has paid.
    Step(205);
    ASSERT_TRUE(Showing());
    PressBack();
    EXPECT_FALSE(Showing()) << "the back key leaves a paid advert";
    Step(10);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(popups->GetCurrentPopupType(), PopupType::PopupNotice) << "the same press closes nothing else";
}

TEST_F(AdsOnScreenTest, ARewardedSpinThatPaysBehindTheAdvertTurnsTheWheelOnlyOnceTheAdvertHasGone) {
    ASSERT_TRUE(EnterLobby());
    PlayerDataManager* player = PlayerDataManager::Instance();
    UserDailyData& daily = player->userData.dailyData;
    daily.freeSpinRemainCount = 0;
    auto* spin = PopupManager::Instance()->Open<PopupLobbySpin>(PopupType::PopupLobbySpin);
    ASSERT_NE(spin, nullptr);
    spin->SetData(PopupLobbySpin::AssessBy::Icon_In_Lobby);
    ASSERT_EQ(spin->spinType, SpinType::Ad);
    const int adTurns = daily.adSpinRemainCount;
    const int jewels = player->GetJewelCount();
    Step(60);  // the video loads
    spin->OnPressAdSpin();
    ASSERT_TRUE(Showing());
    const auto litSlots = [&] {
        int lit = 0;
        for (int i = 0; i < spin->wheel->PositionCount(); ++i) lit += spin->wheel->IsLit(i);
        return lit;
    };
    const int litBefore = litSlots();

    // The video has played to its end and says "Reward earned!": the reward is the network's, and
    // nothing of the game has moved under it.
    Step(220);
    ASSERT_TRUE(Showing());
    EXPECT_FALSE(spin->spining);
    EXPECT_EQ(daily.adSpinRemainCount, adTurns);
    EXPECT_EQ(player->GetJewelCount(), jewels);
    EXPECT_EQ(litSlots(), litBefore);
    EXPECT_EQ(traces, std::vector<std::string>{"reward Daily_Spin shown"});

    // Closed: the wheel turns in view and the turn is spent when it stops.
    Until([] { return !Showing(); }, 100);
    Step(3);
    EXPECT_TRUE(spin->spining) << "the wheel turns once the advert has gone";
    Until([spin] { return !spin->spining; }, 1000);
    EXPECT_FALSE(spin->spining);
    EXPECT_EQ(daily.adSpinRemainCount, adTurns - 1);
}
