#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads_analytics/AdMobManager.h"
#include "app/GameScenes.h"
#include "gameplay/GameManager.h"
#include "online/PopupOrboGoogleFamiliesPolicy.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Texture2D.h"
#include "platform/input/Input.h"
#include "platform/services/AdEventThread.h"
#include "platform/services/AdService.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/services/SimulatedAdOverlay.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/UIRenderSystem.h"
#include "progression/PlayerDataManager.h"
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
        AdMobManager::trace = [this](const std::string& line) { traces.push_back(line); };
        SceneManager::SetSceneLoadedCallback([this](const std::string& n) { scene = n; });
        RegisterGameScenes();
    }
    void TearDown() override {
        SceneManager::SetSceneLoadedCallback(nullptr);
        UIRenderSystem::Get().SetRenderer(nullptr);
        UiFixture::TearDown();
        AdMobManager::trace = nullptr;
        AdService::Install(nullptr);
        backend.reset();
        GameManager::SetGameSong(nullptr);
        Prefs::UseMemoryStore();
    }
    void DrawFrame(const char* saveAs = nullptr) {
        backend->BeginFrame(Color::black());
        Runtime::Get().Step();
        frame = backend->renderer().ReadPixels();
        if (const char* dir = std::getenv("KEYFALL_SCREENSHOT_DIR"); dir && saveAs)
            backend->renderer().SavePNG(std::string(dir) + "/" + saveAs);
        backend->EndFrame();
    }
    // Frames nobody looks at are not drawn (drawing the lobby is the slow part of this test).
    void Step(int frames) {
        UIRenderSystem::Get().SetRenderer(nullptr);
        for (int i = 0; i < frames; ++i) Runtime::Get().Step();
        UIRenderSystem::Get().SetRenderer(&backend->renderer());
    }
    // From the first start to the lobby, its entry finished.
    bool EnterLobby() {
        SceneManager::LoadScene("FirstLoadScene");
        for (int i = 0; i < 400 && (scene != "Lobby" || SceneControlManager::Instance()->IsSwitching()); ++i)
            Step(1);
        return scene == "Lobby";
    }
    // In the lobby, a notice open and a rewarded video playing over it; `paid` counts its reward.
    bool RewardedAdvertOverANotice(int& paid) {
        if (!EnterLobby()) return false;
        PopupManager::Instance()->Open(PopupType::PopupNotice);
        Step(30);
        if (PopupManager::Instance()->GetCurrentPopupType() != PopupType::PopupNotice) return false;
        if (!AdMobManager::Instance()->ShowRewardAd(RewardAdPlacement::Continue, [&paid] { ++paid; }))
            return false;
        for (int i = 0; i < 100 && !SimulatedAdOverlay::Existing()->isShowing(); ++i) Step(1);
        return SimulatedAdOverlay::Existing()->isShowing();
    }
    // Frames in which the network's thread has done what each frame released, so the test follows the
    // network's clock and not the machine's speed.
    void StepWithNetwork(int frames) {
        AdEventThread& thread = static_cast<SimulatedAdNetwork*>(AdService::Get())->thread();
        for (int i = 0; i < frames; ++i) {
            Step(1);
            while (!thread.caughtUp()) std::this_thread::yield();
        }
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
    // The network reports from its own thread; give it a few frames to hand the load over.
    ASSERT_TRUE(ads->ShowRewardAd(RewardAdPlacement::Continue, [&] { ++paid; }));
    Step(100);
    DrawFrame("ads_rewarded_playing.png");
    ASSERT_TRUE(SimulatedAdOverlay::Existing()->isShowing());
    EXPECT_LT(Luma(700, 10), 0.2f) << "the full-screen advert covers the banner and the lobby";
    EXPECT_EQ(paid, 0);
    // Four seconds of video, a second of "Reward earned!", then closed by itself. The game is paused
    // behind it, so the reward is paid once the advert has gone, where the player sees what it brings.
    Step(110);
    ASSERT_TRUE(SimulatedAdOverlay::Existing()->isShowing());
    DrawFrame("ads_reward_earned.png");
    EXPECT_EQ(paid, 0) << "nothing is paid behind the advert";
    for (int i = 0; i < 100 && SimulatedAdOverlay::Existing()->isShowing(); ++i) Step(1);
    Step(5);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(SimulatedAdOverlay::Existing()->isShowing());
    EXPECT_EQ(traces, (std::vector<std::string>{"reward Continue shown", "reward Continue earned"}));
}

TEST_F(AdsOnScreenTest, BackKeyDuringAFullScreenAdvertLeavesThePopupBeneathOpen) {
    int paid = 0;
    ASSERT_TRUE(RewardedAdvertOverANotice(paid));
    PopupManager* popups = PopupManager::Instance();
    PressBack();
    EXPECT_TRUE(SimulatedAdOverlay::Existing()->isShowing());
    EXPECT_EQ(popups->GetCurrentPopupType(), PopupType::PopupNotice);

    for (int i = 0; i < 400 && SimulatedAdOverlay::Existing()->isShowing(); ++i) Step(1);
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
    ASSERT_TRUE(SimulatedAdOverlay::Existing()->isShowing());
    PressBack();
    EXPECT_FALSE(SimulatedAdOverlay::Existing()->isShowing()) << "the back key leaves a paid advert";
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
    StepWithNetwork(60);  // the video loads
    spin->OnPressAdSpin();
    ASSERT_TRUE(SimulatedAdOverlay::Existing()->isShowing());
    const auto litSlots = [&] {
        int lit = 0;
        for (int i = 0; i < spin->wheel->PositionCount(); ++i) lit += spin->wheel->IsLit(i);
        return lit;
    };
    const int litBefore = litSlots();

    // The video has played to its end and says "Reward earned!": the reward is the network's, and
    // nothing of the game has moved under it.
    StepWithNetwork(220);
    ASSERT_TRUE(SimulatedAdOverlay::Existing()->isShowing());
    EXPECT_FALSE(spin->spining);
    EXPECT_EQ(daily.adSpinRemainCount, adTurns);
    EXPECT_EQ(player->GetJewelCount(), jewels);
    EXPECT_EQ(litSlots(), litBefore);
    EXPECT_EQ(traces, std::vector<std::string>{"reward Daily_Spin shown"});

    // Closed: the wheel turns in view and the turn is spent when it stops.
    for (int i = 0; i < 100 && SimulatedAdOverlay::Existing()->isShowing(); ++i) StepWithNetwork(1);
    StepWithNetwork(3);
    EXPECT_TRUE(spin->spining) << "the wheel turns once the advert has gone";
    for (int i = 0; i < 1000 && spin->spining; ++i) StepWithNetwork(1);
    EXPECT_FALSE(spin->spining);
    EXPECT_EQ(daily.adSpinRemainCount, adTurns - 1);
}
