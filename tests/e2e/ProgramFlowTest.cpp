#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "data/chart/SongData.h"
#include "gameplay/AutoplayBot.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameManager_Normal.h"
#include "lobby/LobbySongButton.h"
#include "lobby/SongListScroll.h"
#include "online/PopupOrboGoogleFamiliesPolicy.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "progression/PlayerDataManager.h"
#include "tests/ui/UiTestHelpers.h"
#include "ui/SceneControlManager.h"

namespace {
// The whole program flow on the real scenes: first load, title, lobby, a song started from the
// lobby's list and played by the bot, and back to the lobby when the run is over.
class ProgramFlowTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Prefs::UseMemoryStore();
        PopupOrboGoogleFamiliesPolicy::IsComplete = false;
        SceneManager::SetSceneLoadedCallback([this](const std::string& n) { scenes.push_back(n); });
        RegisterGameScenes();
    }
    void TearDown() override {
        SceneManager::SetSceneLoadedCallback(nullptr);
        UiFixture::TearDown();
        GameManager::SetGameSong(nullptr);
        Prefs::UseMemoryStore();
    }

    // Steps frames until the named scene has been let in and its switch is over, or gives up.
    bool RunUntilScene(const std::string& name, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            Frames(1);
            if (!scenes.empty() && scenes.back() == name && !SceneControlManager::Instance()->IsSwitching())
                return true;
        }
        return false;
    }

    std::vector<std::string> scenes;
};
}  // namespace

TEST_F(ProgramFlowTest, LobbyToGameAndBackWithTheBot) {
    SceneManager::LoadScene("FirstLoadScene");
    ASSERT_TRUE(RunUntilScene("Lobby", 400));
    EXPECT_EQ(scenes, (std::vector<std::string>{"FirstLoadScene", "Title", "Lobby"}));

    SongListScroll* list = GameObject::FindObjectOfType<SongListScroll>();
    ASSERT_NE(list, nullptr);
    auto* first = dynamic_cast<LobbySongButton*>(list->GetScrollItemByIndex(0));
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->index, 0);
    ASSERT_TRUE(first->playButton);
    Tap(ScreenRect(first->playButton->transform()).center());
    ASSERT_TRUE(RunUntilScene("Game", 200));
    ASSERT_NE(GameManager::GetGameSong(), nullptr);
    EXPECT_EQ(GameManager::GetGameSong()->id, 0);

    auto* manager = GameObject::FindObjectOfType<GameManager_Normal>();
    ASSERT_NE(manager, nullptr);
    PlayerDataManager* player = PlayerDataManager::Instance();
    const int jewelsBefore = player->GetJewelCount();
    auto* bot = manager->gameObject()->AddComponent<AutoplayBot>();
    bot->startMode = ModeType::Slow;
    const int startFrame = Time::frameCount();
    // The slow mode of the first song lasts well under three minutes of play.
    ASSERT_TRUE(RunUntilScene("Lobby", 50 * 180));
    EXPECT_GT((Time::frameCount() - startFrame) * 0.02, 60.0)
        << "the bot played the song through, not into a miss";
    EXPECT_EQ(scenes.back(), "Lobby");
    EXPECT_EQ(scenes.size(), 5u);

    // The run counted: play count, best score and tier, jewels and EXP in the stored record.
    SongData* song = GameManager::GetGameSong();
    const int tier = std::min(6, static_cast<int>(song->GetSong()->speedUpRowList.size()));
    ASSERT_TRUE(player->SaveData());
    player->LoadData();
    EXPECT_EQ(player->GetSongPlayCount(0), 1);
    EXPECT_GT(player->GetBestScore(ModeType::Slow, 0), 0);
    EXPECT_EQ(player->GetBestTier(0), tier);
    ASSERT_EQ(player->GetLevel(), 1);  // the run's EXP stays below the first level-up, so no level reward
    EXPECT_EQ(player->GetExp(), GameManager_Normal::GainExpCount(song->difficulty, tier));
    EXPECT_EQ(player->GetJewelCount(),
              jewelsBefore + GameManager_Normal::GainJewelCount(song->difficulty, tier));
}
