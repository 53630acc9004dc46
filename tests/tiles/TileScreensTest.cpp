/*
 * Plays one long route through the real scenes: the lobby, the tile collection, a paid draw, the
 * puzzle popups and a run on the chosen skin. Frames that matter are drawn on a headless backend
 * and can be saved as screenshots; the waiting in between is stepped with no renderer attached.
 * The scene callback records the name of the loaded scene, and WaitForScene watches that name. The
 * stages depend on each other, since the skin selected in the collection is the one expected on
 * the board at the end.
 */
#include <cstdlib>
#include <memory>
#include <string>

#include "app/GameScenes.h"
#include "data/GameDataManager.h"
#include "gameplay/GameLaunch.h"
#include "gameplay/GameManager.h"
#include "gameplay/TileSkin.h"
#include "online/PopupOrboGoogleFamiliesPolicy.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/Texture2D.h"
#include "platform/services/AdService.h"
#include "platform/services/FakeAdService.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRenderSystem.h"
#include "progression/PlayerDataManager.h"
#include "tests/ui/UiTestHelpers.h"
#include "tiles/PopupOpenPuzzle.h"
#include "tiles/PopupTileGacha.h"
#include "tiles/PopupTileSelect.h"
#include "tiles/SelectedTileIcon.h"
#include "tiles/TileListScroll.h"
#include "tiles/TileListScrollItem.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"

namespace {
// The real program from the first scene, drawn: the collection opened from the lobby's button, a
// skin chosen, the draw and its puzzle popup, then a run on the chosen skin. With
// KEYFALL_SCREENSHOT_DIR set the frames are saved there.
class TileScreensTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Prefs::UseMemoryStore();
        PopupOrboGoogleFamiliesPolicy::IsComplete = false;
        backend = std::make_unique<HeadlessBackend>(BackendOptions{});
        // Without offscreen video the test is skipped, not failed.
        if (!backend->ok()) GTEST_SKIP() << "no offscreen video";
        Screen::SetSize(backend->width(), backend->height());
        UIRenderSystem::Get().SetRenderer(&backend->renderer());
        AdService::Install(std::make_unique<FakeAdService>());
        // The callback captures this fixture, so TearDown clears it before anything is dismantled.
        SceneManager::SetSceneLoadedCallback([this](const std::string& n) { scene = n; });
        RegisterGameScenes();
    }
    void TearDown() override {
        SceneManager::SetSceneLoadedCallback(nullptr);
        UIRenderSystem::Get().SetRenderer(nullptr);
        UiFixture::TearDown();
        AdService::Install(nullptr);
        backend.reset();
        // The game song is set statically, so the run's song would otherwise carry over into the
        // next test.
        GameManager::SetGameSong(nullptr);
        Prefs::UseMemoryStore();
    }
    void DrawFrame(const char* saveAs = nullptr) {
        backend->BeginFrame(Color::black());
        Runtime::Get().Step();
        // The pixels are read, and the screenshot saved, before EndFrame closes the frame. Saving
        // needs both the environment variable and a name.
        frame = backend->renderer().ReadPixels();
        if (const char* dir = std::getenv("KEYFALL_SCREENSHOT_DIR"); dir && saveAs)
            backend->renderer().SavePNG(std::string(dir) + "/" + saveAs);
        backend->EndFrame();
    }
    void Step(int frames) {
        // With the renderer detached the frames advance game time and animations without the cost
        // of drawing. It is attached again for the next DrawFrame.
        UIRenderSystem::Get().SetRenderer(nullptr);
        StepFrames(frames);
        UIRenderSystem::Get().SetRenderer(&backend->renderer());
    }
    void WaitForScene(const std::string& name) {
        UIRenderSystem::Get().SetRenderer(nullptr);
        // The name alone is not enough: the transition has to be over too, or later presses could
        // fall into the switch. After 600 frames the wait gives up and the assertion reports the
        // scene it got.
        RunUntil([&] { return scene == name && !SceneControlManager::Instance()->IsSwitching(); }, 600);
        UIRenderSystem::Get().SetRenderer(&backend->renderer());
        ASSERT_EQ(scene, name);
    }
    std::unique_ptr<HeadlessBackend> backend;
    std::shared_ptr<Texture2D> frame;
    std::string scene;
};

TileListScrollItem* RowOf(PopupTileSelect* popup, int id) {
    // Looks through the list's live items, so the result is null when no row currently shows that
    // skin.
    for (const auto& ref : popup->tileScroll->items)
        if (auto* item = dynamic_cast<TileListScrollItem*>(ref.get()))
            if (item->tileData && item->tileData->id == id) return item;
    return nullptr;
}
}  // namespace

TEST_F(TileScreensTest, CollectionDrawPuzzleAndABoardOnTheChosenSkin) {
    SceneManager::LoadScene("FirstLoadScene");
    WaitForScene("Lobby");
    PlayerDataManager* player = PlayerDataManager::Instance();
    // A collection under way: a few skins owned, some points on the way to others.
    auto& entries = player->userData.contentData.CompleteTileData();
    // Skin 7 has to be among the owned ones, because it is selected further down.
    for (int id : {1, 3, 7}) entries[static_cast<size_t>(id)].isUnlock = true;
    entries[2].collectedPoint = 1;
    entries[5].collectedPoint = 2;
    player->userData.commonData.jewel = 180;

    auto* icon = GameObject::FindObjectOfType<SelectedTileIcon>();
    ASSERT_NE(icon, nullptr);
    Button* tileButton = icon->gameObject()->parent()->GetComponent<Button>();
    ASSERT_NE(tileButton, nullptr);
    tileButton->Press();
    // Thirty frames let a popup's animation finish before the test looks at it.
    Step(30);
    auto* popup = dynamic_cast<PopupTileSelect*>(PopupManager::Instance()->GetCurrentPopup());
    ASSERT_NE(popup, nullptr);
    DrawFrame("tile_select.png");
    popup->tileScroll->MoveScrollByIndex(15, false, 0, MoveScrollIndexType::Center);
    Step(2);
    DrawFrame("tile_select_scrolled.png");
    // Scrolled back to the start so that the row of skin 7 is there to be found.
    popup->tileScroll->MoveScrollByIndex(0, false, 0, MoveScrollIndexType::Center);
    Step(2);

    TileListScrollItem* galaxy = RowOf(popup, 7);
    ASSERT_NE(galaxy, nullptr);
    galaxy->SelectTile();
    Step(2);
    DrawFrame("tile_select_galaxy.png");
    EXPECT_EQ(icon->imageTile->sprite, GameDataManager::Instance()->GetTile(7)->GetSprite());

    popup->OpenGachaPopup();
    Step(30);
    auto* gacha = dynamic_cast<PopupTileGacha*>(PopupManager::Instance()->GetCurrentPopup());
    ASSERT_NE(gacha, nullptr);
    DrawFrame("tile_gacha.png");
    // Set again right before the draw, so that the 130 expected below is 180 less the price of 50,
    // whatever was spent earlier.
    player->userData.commonData.jewel = 180;
    gacha->StartGacha();
    // Twelve frames stop in the middle of the draw for a screenshot; the following thirty bring up
    // the popup with its single reward.
    Step(12);
    DrawFrame("tile_gacha_drawing.png");
    Step(30);
    auto* drawn = dynamic_cast<PopupOpenPuzzle*>(PopupManager::Instance()->GetCurrentPopup());
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(player->GetJewelCount(), 130);
    EXPECT_EQ(drawn->puzzleRewardUIList.size(), 1u);
    drawn->CaimReward();
    Step(30);
    player->GainPuzzle(3, EarnedBy::Level_Up);
    Step(16);
    DrawFrame("puzzle_mid_reveal.png");
    Step(40);
    DrawFrame("puzzle_revealed.png");
    // Fetched again because the points gained above open a new puzzle popup; the earlier pointer
    // belongs to the one already claimed.
    auto* puzzle = dynamic_cast<PopupOpenPuzzle*>(PopupManager::Instance()->GetCurrentPopup());
    ASSERT_NE(puzzle, nullptr);
    puzzle->CaimReward();
    Step(30);
    PopupManager::Instance()->CloseAllPopup();
    Step(30);
    DrawFrame("lobby_icon_galaxy.png");

    ASSERT_TRUE(GameLaunch::StartDirect(0, {.autoplay = true}));
    WaitForScene("Game");
    Step(120);
    DrawFrame("board_galaxy.png");
    // The selection has to survive the change of scene: the board uses the sprite of skin 7.
    EXPECT_EQ(TileSkin::SelectedSprite(), GameDataManager::Instance()->GetTile(7)->GetSprite());
}
