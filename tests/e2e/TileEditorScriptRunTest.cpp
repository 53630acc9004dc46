#include <cstdio>
#include <string>

#include "app/GameScenes.h"
#include "gameplay/GameBoard.h"
#include "gameplay/GameManager.h"
#include "gameplay/Tile.h"
#include "gameplay/TileNormal.h"
#include "online/PopupOrboGoogleFamiliesPolicy.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "progression/PlayerDataManager.h"
#include "tests/support/ScriptedInput.h"
#include "tests/ui/UiTestHelpers.h"
#include "tiles/CustomizeTile.h"
#include "tiles/PopupCustomizeTile.h"
#include "ui/PopupAsk.h"
#include "ui/PopupManager.h"

namespace {
// The whole program driven by one input script: from the lobby into the tile editor, a painted shape,
// undo and redo, the tile selected on closing, and a song played with it.
class TileEditorScriptRunTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Prefs::UseMemoryStore();
        PopupOrboGoogleFamiliesPolicy::IsComplete = false;
        RegisterGameScenes();
    }
    void TearDown() override {
        UiFixture::TearDown();
        GameManager::SetGameSong(nullptr);
        Prefs::UseMemoryStore();
    }
    void Play(const std::string& text, int maxFrames = 3000) { PlayInputScript(text, maxFrames); }
};
}  // namespace

// The points below are canvas units of the 720 x 1280 reference (the lobby's Create button, the
// editor's canvas, its undo, redo and close controls, the question's yes and the first song's play
// button); the test checks each landed where the script meant it to.
TEST_F(TileEditorScriptRunTest, AShapePaintedInTheEditorIsPlayedOnTheBoard) {
    SceneManager::LoadScene("FirstLoadScene");
    Play("wait 6\ntap 360 96\nwait 1\n");
    auto* popup = dynamic_cast<PopupCustomizeTile*>(PopupManager::Instance()->GetCurrentPopup());
    ASSERT_TRUE(popup) << "the Create button opens the editor";
    const Rect canvas = ScreenRect(popup->customizeTile->transform());
    ASSERT_NEAR(canvas.x, 160, 1);
    ASSERT_NEAR(canvas.y, 440, 1);
    ASSERT_NEAR(canvas.width, 400,
                1);  // 25 units a pixel: pixel (i, j) is centred at 172.5 + 25 i, 452.5 + 25 j

    // An L: down the left column, then along the bottom row; then a stray stroke undone and redone
    // and undone again.
    Play(
        "press 198 1003\nmove 198 853\nmove 198 503\nmove 198 453\nmove 423 453\nrelease 423 453\nwait 0.2\n"
        "press 448 753\nmove 523 828\nrelease 523 828\nwait 0.2\n"
        "tap 490 262\nwait 0.2\ntap 604 262\nwait 0.2\ntap 490 262\nwait 0.2\n");
    const auto& pixels = popup->customizeTile->GetTexture();
    const Color32 white(255, 255, 255, 255);
    for (int y = 0; y <= 22; ++y) EXPECT_NE(pixels->GetPixel32(1, y), white) << "left column " << y;
    for (int x = 1; x <= 10; ++x) EXPECT_NE(pixels->GetPixel32(x, 0), white) << "bottom row " << x;
    EXPECT_EQ(pixels->GetPixel32(11, 12), white) << "the stray stroke is undone";
    EXPECT_EQ(popup->customizeTile->canvas().undoStack().size(), 1u);
    EXPECT_EQ(popup->customizeTile->canvas().redoStack().size(), 1u);
    const auto painted = pixels->GetPixels32();

    // Close, answer yes, and play the first song in the slow mode.
    Play("tap 642 1202\nwait 0.6\ntap 498 440\nwait 0.6\ntap 585 944\nwait 3\nkey Space\nwait 0.5\n");
    PlayerDataManager* player = PlayerDataManager::Instance();
    EXPECT_TRUE(player->IsSelectedTile(SelectTileType::Custom, 0));
    ASSERT_NE(GameBoard::Current(), nullptr) << "the song is being played";
    const TileNormal* tile = GameObject::FindObjectOfType<TileNormal>();
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(tile->tileImage && tile->tileImage->sprite);
    EXPECT_EQ(tile->tileImage->sprite->texture()->GetPixels32(), painted)
        << "the board shows the painted tile";
}
