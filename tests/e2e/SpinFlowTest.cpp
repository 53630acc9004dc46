/*
 * Boots the program from its first scene and plays the daily wheel as a player would meet it. The
 * fixture records the name of each loaded scene, and the tests run frames until that list ends in
 * the lobby, then read the wheel from the top of the popup stack. One test opens it with a tap and
 * spends the free turn; the other counts two plays, enters the lobby again and expects the wheel
 * without a tap.
 */
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "online/PopupOrboGoogleFamiliesPolicy.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "progression/PlayerDataManager.h"
#include "tests/ui/UiTestHelpers.h"
#include "ui/PopupLobbySpin.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"
#include "ui/SceneLobby.h"

namespace {
// The daily wheel on the real scenes: the lobby's spin button, a free turn tapped through, and the
// lobby opening the wheel by itself once the player has played twice.
class SpinFlowTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Prefs::UseMemoryStore();
        PopupOrboGoogleFamiliesPolicy::IsComplete = false;
        SceneManager::SetSceneLoadedCallback([this](const std::string& n) { scenes.push_back(n); });
        RegisterGameScenes();
    }
    void TearDown() override {
        // The callback captures this fixture, so it is removed before the base teardown can touch
        // any scene.
        SceneManager::SetSceneLoadedCallback(nullptr);
        UiFixture::TearDown();
        Prefs::UseMemoryStore();
    }
    bool RunUntilLobby(int maxFrames) {
        return RunUntil(
            [this] {
                // The scene's name is recorded while the transition may still be running, so both
                // conditions are needed before a test taps or looks for a popup.
                return !scenes.empty() && scenes.back() == "Lobby" &&
                       !SceneControlManager::Instance()->IsSwitching();
            },
            maxFrames);
    }
    // Inactive buttons of the same name are passed over, since a tap could not reach them; the
    // result is null when no active one matches.
    static Button* NamedButton(GameObject* root, const std::string& name) {
        std::vector<Button*> buttons;
        root->GetComponentsInChildren(buttons);
        for (Button* b : buttons)
            if (b->gameObject()->name() == name && b->gameObject()->activeInHierarchy()) return b;
        return nullptr;
    }
    static PopupLobbySpin* TopSpin() {
        return dynamic_cast<PopupLobbySpin*>(PopupManager::Instance()->GetCurrentPopup());
    }
    std::vector<std::string> scenes;
};
}  // namespace

TEST_F(SpinFlowTest, TheSpinButtonOpensTheWheelAndATappedFreeTurnPaysOut) {
    SceneManager::LoadScene("FirstLoadScene");
    ASSERT_TRUE(RunUntilLobby(400));
    EXPECT_EQ(TopSpin(), nullptr) << "a new player is not greeted by the wheel";

    Button* spinButton = NamedButton(GameObject::FindObjectOfType<SceneLobby>()->gameObject(), "SpinButton");
    ASSERT_NE(spinButton, nullptr);
    ASSERT_TRUE(spinButton->interactable);
    Tap(ScreenRect(spinButton->transform()).center());
    Frames(20);
    PopupLobbySpin* popup = TopSpin();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->assessBy, PopupLobbySpin::AssessBy::Icon_In_Lobby);
    ASSERT_EQ(popup->spinType, SpinType::Free);

    PlayerDataManager* player = PlayerDataManager::Instance();
    // Taken before the turn, because the payout is judged only by comparing with these three
    // values.
    const int jewels = player->GetJewelCount();
    const int level = player->GetLevel();
    const int exp = player->GetExp();
    Tap(ScreenRect(popup->freeSpinButton->transform()).center());
    ASSERT_TRUE(popup->spining);
    // The result is not used here: the assertion after it catches a wheel still turning after 1000
    // frames.
    RunUntil([popup] { return !popup->spining; }, 1000);
    ASSERT_FALSE(popup->spining);
    EXPECT_EQ(player->userData.dailyData.freeSpinRemainCount, 0);
    // The slot is not fixed by the test, so a gain in jewels or a change in experience or level
    // counts as a payout.
    EXPECT_TRUE(player->GetJewelCount() > jewels || player->GetExp() != exp || player->GetLevel() != level)
        << "the shipped wheel's slot paid something";
}

TEST_F(SpinFlowTest, FromTheSecondPlayEveryLobbyEntryOpensTheWaitingFreeTurn) {
    SceneManager::LoadScene("FirstLoadScene");
    ASSERT_TRUE(RunUntilLobby(400));
    PlayerDataManager* player = PlayerDataManager::Instance();
    player->AddPlayCount(0);
    player->AddPlayCount(0);
    SceneControlManager::Instance()->LoadSceneAsync(SceneType::Lobby, LoadingType::Dissolve, 0, 0);
    // The first load left "Lobby" at the end of the list, which could satisfy the wait before the
    // second load happens. Emptying it makes the wait depend on a newly recorded load.
    scenes.clear();
    ASSERT_TRUE(RunUntilLobby(400));
    PopupLobbySpin* popup = TopSpin();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->assessBy, PopupLobbySpin::AssessBy::First_Popup);
    EXPECT_EQ(popup->spinType, SpinType::Free);
}
