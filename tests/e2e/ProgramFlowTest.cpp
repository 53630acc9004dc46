#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GameScenes.h"
#include "data/chart/SongData.h"
#include "gameplay/AutoplayBot.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameManager_Normal.h"
#include "gameplay/PopupGameOver.h"
#include "gameplay/PopupGameResult.h"
#include "lobby/LobbySongButton.h"
#include "lobby/SongListScroll.h"
#include "online/PopupOrboGoogleFamiliesPolicy.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRenderSystem.h"
#include "progression/PlayerDataManager.h"
#include "tests/ui/UiTestHelpers.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"

namespace {
// The whole program flow on the real scenes: first load, title, lobby, a song started from the
// lobby's list and played by the bot to its result, a retry that misses, the game-over countdown, the
// second result and back to the lobby.
class ProgramFlowTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Prefs::UseMemoryStore();
        PopupOrboGoogleFamiliesPolicy::IsComplete = false;
        SceneManager::SetSceneLoadedCallback([this](const std::string& n) { scenes.push_back(n); });
        RegisterGameScenes();
        if (std::getenv("KEYFALL_SCREENSHOT_DIR")) {
            backend = std::make_unique<HeadlessBackend>(BackendOptions{});
            if (!backend->ok()) backend.reset();
        }
        UIRenderSystem::Get().SetRenderer(nullptr);
    }
    void TearDown() override {
        SceneManager::SetSceneLoadedCallback(nullptr);
        UIRenderSystem::Get().UseCurrentRenderer();
        UiFixture::TearDown();
        backend.reset();
        GameManager::SetGameSong(nullptr);
        Prefs::UseMemoryStore();
    }

    // Steps frames until the named scene has been let in and its switch is over, or gives up.
    bool RunUntilScene(const std::string& name, int maxFrames) {
        return RunUntil(
            [&] {
                return !scenes.empty() && scenes.back() == name &&
                       !SceneControlManager::Instance()->IsSwitching();
            },
            maxFrames);
    }

    // Steps frames until a popup of that kind is on top, or gives up (none).
    template <class T>
    T* RunUntilPopup(int maxFrames) {
        T* popup = nullptr;
        RunUntil([&] { return (popup = dynamic_cast<T*>(PopupManager::Instance()->GetCurrentPopup())); },
                 maxFrames);
        return popup;
    }
    static Button* ButtonNamed(const Component* root, const std::string& name) {
        std::vector<Button*> buttons;
        root->gameObject()->GetComponentsInChildren<Button>(buttons);
        for (Button* b : buttons)
            if (b->gameObject()->name() == name) return b;
        ADD_FAILURE() << "no button " << name;
        return buttons.front();
    }
    // One drawn frame, saved under KEYFALL_SCREENSHOT_DIR when that is set; other frames are not drawn.
    void Shot(const std::string& name) {
        const char* dir = std::getenv("KEYFALL_SCREENSHOT_DIR");
        if (!backend || !dir || !*dir) return;
        UIRenderSystem::Get().SetRenderer(&backend->renderer());
        backend->BeginFrame(Color::black());
        Runtime::Get().Step();
        EXPECT_TRUE(backend->renderer().SavePNG(std::string(dir) + "/" + name + ".png"));
        backend->EndFrame();
        UIRenderSystem::Get().SetRenderer(nullptr);
    }

    std::vector<std::string> scenes;
    std::unique_ptr<HeadlessBackend> backend;
};
}  // namespace

TEST_F(ProgramFlowTest, FirstStartToResultRetryGameOverAndBackToTheLobbyWithTheBot) {
    SceneManager::LoadScene("FirstLoadScene");
    ASSERT_TRUE(RunUntilScene("Title", 100));
    Shot("01_title");
    ASSERT_TRUE(RunUntilScene("Lobby", 400));
    EXPECT_EQ(scenes, (std::vector<std::string>{"FirstLoadScene", "Title", "Lobby"}));
    Shot("02_lobby");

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
    Shot("03_game_ready");

    auto* manager = GameObject::FindObjectOfType<GameManager_Normal>();
    ASSERT_NE(manager, nullptr);
    PlayerDataManager* player = PlayerDataManager::Instance();
    const int jewelsBefore = player->GetJewelCount();
    auto* bot = manager->gameObject()->AddComponent<AutoplayBot>();
    bot->startMode = ModeType::Slow;
    const int startFrame = Time::frameCount();
    // The slow mode of the first song lasts well under three minutes of play.
    PopupGameResult* result = RunUntilPopup<PopupGameResult>(50 * 180);
    ASSERT_NE(result, nullptr);
    EXPECT_GT((Time::frameCount() - startFrame) * 0.02, 60.0) << "the bot played the song through";
    Seconds(1.2);  // the popup has faded in
    Shot("04_result");

    // The run counted: play count, best score and tier, jewels and EXP in the stored record.
    SongData* song = GameManager::GetGameSong();
    const int tier = std::min(6, static_cast<int>(song->GetSong()->speedUpRowList.size()));
    const int jewels = GameManager_Normal::GainJewelCount(song->difficulty, tier);
    EXPECT_TRUE(result->Result().cleared);
    EXPECT_TRUE(result->bestTag->activeSelf());
    EXPECT_EQ(result->textGainJewelCount->text, "+" + std::to_string(jewels));
    ASSERT_TRUE(player->SaveData());
    player->LoadData();
    EXPECT_EQ(player->GetSongPlayCount(0), 1);
    const int best = player->GetBestScore(ModeType::Slow, 0);
    EXPECT_EQ(best, result->Result().score);
    EXPECT_GT(best, 0);
    EXPECT_EQ(player->GetBestTier(0), tier);
    ASSERT_EQ(player->GetLevel(), 1);  // the run's EXP stays below the first level-up, so no level reward
    EXPECT_EQ(player->GetExp(), GameManager_Normal::GainExpCount(song->difficulty, tier));
    EXPECT_EQ(player->GetJewelCount(), jewelsBefore + jewels);
    // The recommended next song is a playable song button: another song the player's level has reached
    // (level one opens several, and the pick among them is random).
    auto* recommended = result->lobbySongButton->GetComponentInChildren<LobbySongButton>();
    ASSERT_NE(recommended, nullptr);
    ASSERT_NE(recommended->songData, nullptr);
    EXPECT_NE(recommended->songData, song);
    EXPECT_TRUE(player->IsSongLevelUnlocked(recommended->songData->id));

    // Retry; this time the bot presses an empty lane instead of its fifth tile.
    bot->missAtTile = 5;
    Tap(ScreenRect(ButtonNamed(result, "RetryButton")->transform()).center());
    EXPECT_EQ(PopupManager::Instance()->OpenCount(), 0);
    EXPECT_FALSE(manager->isStartGame);
    EXPECT_TRUE(manager->buttonHome->activeSelf());
    PopupGameOver* gameOver = RunUntilPopup<PopupGameOver>(50 * 30);
    ASSERT_NE(gameOver, nullptr);
    EXPECT_EQ(manager->currentScore, 3 + 3 + 4 + 4);
    // Left alone, the popup counts 3, 2, 1, a second each, and the run ends in its result.
    std::vector<std::pair<std::string, int>> digits;
    for (int i = 0; i < 50 * 5 && PopupManager::Instance()->GetCurrentPopup() == gameOver; ++i) {
        const std::string digit = gameOver->textRemainCount->text;
        if (digits.empty() || digits.back().first != digit) digits.push_back({digit, 0});
        ++digits.back().second;
        if (i == 25) Shot("05_game_over");
        Frames(1);
    }
    ASSERT_EQ(digits.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(digits[static_cast<size_t>(i)].first, std::to_string(3 - i));
        EXPECT_NEAR(digits[static_cast<size_t>(i)].second, 50, 1);
    }
    ASSERT_EQ(PopupManager::Instance()->GetCurrentPopup(), result);
    Seconds(1.2);
    Shot("06_result_after_miss");
    EXPECT_FALSE(result->Result().cleared);
    EXPECT_EQ(result->Result().tier, 0);
    EXPECT_EQ(result->textGainJewelCount->text, "+0");
    EXPECT_FALSE(result->bonusJewelButton->interactable);
    EXPECT_FALSE(result->bestTag->activeSelf());
    EXPECT_EQ(player->GetSongPlayCount(0), 2);
    EXPECT_EQ(player->GetBestScore(ModeType::Slow, 0), best);

    Tap(ScreenRect(ButtonNamed(result, "LobbyButton")->transform()).center());
    ASSERT_TRUE(RunUntilScene("Lobby", 300));
    Shot("07_lobby_again");
    EXPECT_EQ(scenes.size(), 5u);
    // The list opens on the song just played.
    list = GameObject::FindObjectOfType<SongListScroll>();
    ASSERT_NE(list, nullptr);
    auto* played = dynamic_cast<LobbySongButton*>(list->GetScrollItemByIndex(0));
    ASSERT_NE(played, nullptr);
    const Rect onScreen = ScreenRect(played->transform());
    EXPECT_GT(onScreen.y, 0);
    EXPECT_LT(onScreen.y + onScreen.height, 1280);
}
