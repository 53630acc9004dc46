/*
 * Checks how the popup stack behaves together with scene switches and the lobby's idle timer. The
 * popup fixture is extended with a game scene and a SceneLoading overlay, so a switch runs through
 * its covering and uncovering halves while popups are open. The other tests drive the popup
 * manager, the timer and the lobby controller directly.
 */
#include <string>
#include <vector>

#include "data/GameSetting.h"
#include "platform/ui/Text.h"
#include "tests/ui/PopupFixture.h"
#include "ui/LobbyManager.h"
#include "ui/PopupNotice.h"
#include "ui/SceneLoading.h"
#include "ui/SceneLobby.h"

namespace {
class PopupSceneFlowTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // The probe is given the Game type so that its SetUILayer hides the displays, which the
        // first test looks at.
        SceneManager::RegisterScene(
            "Game", [] { GameObject::Create("SceneGame")->AddComponent<PopupProbeScene>(SceneType::Game); });
        control->sceneLoading = SceneLoading::Create(control->gameObject());
    }
};
}  // namespace

TEST_F(PopupSceneFlowTest, ASwitchClosesEveryPopupOnlyOnceTheScreenIsCovered) {
    std::vector<std::string> closed;
    OpenProbe("A", false, [&] { closed.push_back("A"); });
    OpenProbe("B", false, [&] { closed.push_back("B"); });
    OpenProbe("C", true, [&] { closed.push_back("C"); });
    control->LoadSceneAsync(SceneType::Game, LoadingType::Dissolve, 0, 0);
    // Half a dissolve leaves the overlay only partly in, while the next wait lasts well past full
    // cover.
    Seconds(SceneLoading::kDissolveSeconds * 0.5);
    EXPECT_EQ(popups->OpenCount(), 3) << "still open while the overlay comes in";
    Seconds(SceneLoading::kDissolveSeconds * 3);
    EXPECT_EQ(popups->OpenCount(), 0);
    EXPECT_EQ(closed, (std::vector<std::string>{"C", "B", "A"}));
    Seconds(2);
    EXPECT_FALSE(control->IsSwitching());
    EXPECT_FALSE(JewelMainUI::Instance()->IsShown()) << "the game scene hides the displays";
}

TEST_F(PopupSceneFlowTest, CloseAllEndsEvenWhenAPopupRefusesToClose) {
    // A popup whose close action does nothing (a spin still turning) must not hold the switch.
    class Stubborn : public ProbePopup {
    public:
        void OnPopupClose() override {}
    };
    PopupList::Instance()->dicPopupList[kProbeType] =
        ObjectGenerator::RegisterTemplate("Stubborn", [](GameObject* p) {
            GameObject* root = GameObject::Create("Stubborn", p);
            root->AddComponent<Stubborn>();
            return root;
        });
    // The notice lies beneath the stubborn popup, so closing has to get past the one that refuses
    // in order to reach it.
    popups->Open(PopupType::PopupNotice);
    popups->Open(kProbeType);
    popups->CloseAllPopup();
    EXPECT_EQ(popups->OpenCount(), 0);
}

TEST_F(PopupSceneFlowTest, LobbyIdleTimePausesWhileAPopupIsOpen) {
    LobbyManager* lobby = control->gameObject()->AddComponent<LobbyManager>();
    // No switch runs here, so the scene type under which the timer counts is set by hand.
    control->currentSceneType = SceneType::Lobby;
    Seconds(GameSetting::lobbyStayInterstitialSecond - 1);
    popups->Open(PopupType::PopupNotice);
    Seconds(30);
    EXPECT_EQ(lobby->stayInterstitialCount, 0);
    EXPECT_NEAR(lobby->lobbyStayTime, GameSetting::lobbyStayInterstitialSecond - 1, 0.05f)
        << "paused, not reset";
    popups->Close();
    // Together with the time counted before the popup opened this makes the limit plus 0.05 s,
    // enough to fire once.
    Seconds(1.05);
    EXPECT_EQ(lobby->stayInterstitialCount, 1);
}

TEST_F(PopupSceneFlowTest, TheLobbysBattleControlOnlySaysItIsComingSoon) {
    SceneLobby* lobby = GameObject::Create("SceneLobby")->AddComponent<SceneLobby>();
    lobby->GoToPVP();
    auto* notice = dynamic_cast<PopupNotice*>(popups->GetCurrentPopup());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->textDesc->text, "Battle mode is coming soon!");
    EXPECT_EQ(popups->OpenCount(), 1);
}
