#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "ads_analytics/AdMobManager.h"
#include "app/GameScenes.h"
#include "data/chart/SongData.h"
#include "gameplay/GameBoard.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameManager_JudgementLine.h"
#include "gameplay/Tile.h"
#include "gameplay/TileRestart.h"
#include "gameplay/TileStart.h"
#include "online/PopupOrboGoogleFamiliesPolicy.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/Prefs.h"
#include "tests/support/ScriptedInput.h"
#include "tests/ui/UiTestHelpers.h"
#include "ui/PopupManager.h"

namespace {
// The program's scenes driven only by input scripts, played as the program plays --input-script.
class InputScriptRunTest : public UiFixture {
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
    // Plays the script to its end (or quit), one frame per step of the program's loop.
    void Play(const std::string& text, int maxFrames = 2000) { PlayInputScript(text, maxFrames); }
    // Lets the board scroll until the lowest pending row has come in past the top edge.
    void WaitUntilRowOnScreen() {
        const GameBoard* board = GameBoard::Current();
        for (int i = 0; i < 200; ++i) {
            int lowest = INT_MAX;
            for (const Tile* t : board->CreatedTiles())
                if (!t->isClearTile && !dynamic_cast<const TileStart*>(t) &&
                    !dynamic_cast<const TileRestart*>(t))
                    lowest = std::min(lowest, static_cast<int>(t->row));
            if (lowest == INT_MAX ||
                board->BoardY() + lowest * board->GetTileHeight() < board->BoardRect()->rect().height)
                return;
            Frames(1);
        }
    }
    // The lanes of the lowest row that still holds a note tile.
    static std::set<int> NextRowLanes() {
        const GameBoard* board = GameBoard::Current();
        int lowest = INT_MAX;
        std::set<int> lanes;
        for (const Tile* t : board->CreatedTiles()) {
            if (t->isClearTile || dynamic_cast<const TileStart*>(t) || dynamic_cast<const TileRestart*>(t))
                continue;
            if (t->row < lowest) lanes.clear();
            if (t->row <= lowest) {
                lowest = t->row;
                lanes.insert(t->col);
            }
        }
        return lanes;
    }
    std::vector<std::string> scenes;
};
}  // namespace

TEST_F(InputScriptRunTest, ScriptTapsPlayInTheLobbyAndScoresTheFirstTiles) {
    SceneManager::LoadScene("FirstLoadScene");
    // The first song's play button, in canvas units from the bottom-left, then the slow start key.
    Play("# to the lobby\nwait 6\ntap 585 944\nwait 3\nkey Space\nwait 0.1\n");
    ASSERT_FALSE(scenes.empty());
    ASSERT_EQ(scenes.back(), "Game");
    auto* game = GameObject::FindObjectOfType<GameManager_JudgementLine>();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(GameManager::GetGameSong(), nullptr);
    EXPECT_EQ(GameManager::GetGameSong()->id, 0);

    const char* laneKeys[] = {"d", "f", "j", "k"};
    // Keys act only on rows that have come onto the screen.
    for (int row = 0; row < 2; ++row) {
        WaitUntilRowOnScreen();
        const std::set<int> lanes = NextRowLanes();
        ASSERT_TRUE(game->isPlaying);
        ASSERT_FALSE(lanes.empty());
        std::string text;
        for (int lane : lanes) text += std::string("key ") + laneKeys[lane] + "\n";
        text += "wait 0.1\n";
        const int before = game->currentScore;
        Play(text);
        EXPECT_GT(game->currentScore, before) << "row " << row;
        EXPECT_FALSE(game->IsGameOverSequenceRunning()) << "row " << row;
    }
}

// A lane key during the count is no press on the Continue button that lies over the lane's due row.
TEST_F(InputScriptRunTest, LaneKeysDuringTheCountPressNothing) {
    std::vector<std::string> adverts;
    const int traceListener =
        AdMobManager::trace.AddListener([&adverts](const std::string& line) { adverts.push_back(line); });
    SceneManager::LoadScene("FirstLoadScene");
    Play("wait 6\ntap 585 943\nwait 2\nkey Space\nwait 0.4\nkey K\nwait 2\nkey F\nwait 0.5\n");
    AdMobManager::trace.RemoveListener(traceListener);
    ASSERT_EQ(scenes.back(), "Game");
    EXPECT_EQ(PopupManager::Instance()->GetCurrentPopupType(), PopupType::PopupGameOver);
    for (const std::string& line : adverts)
        EXPECT_EQ(line.find("reward Continue"), std::string::npos) << line;
}
