/*
 * Drives the tile collection popup through taps, tab toggles and closes, then reads back the
 * player's selection, the reported events, the sounds and the state of the widgets. The popup is
 * one object that is reused between openings, so a later opening starts from whatever the earlier
 * one left. Its custom tab works only with a list attached through a static hook, so tests that
 * need the tab attach a fake or call Install before opening. Rows and toggles are also worked
 * directly, and many results are read with no frame run in between, which pins those updates to
 * the call itself.
 */
#include <string>

#include "gameplay/TileSkin.h"
#include "lobby/LobbySceneView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/tiles/TileFixture.h"
#include "tiles/CustomTileListScroll.h"
#include "tiles/PopupCustomizeTile.h"
#include "tiles/SelectedTileIcon.h"
#include "tiles/TileCollection.h"
#include "ui/JewelMainUI.h"
#include "ui/PopupAsk.h"

namespace {
class TileSelectTest : public TileFixture {};

// Stands in for the custom-tile list: a component that notes each refill.
class FakeCustomList : public Component {
public:
    // Raised by the fill callback alone, so it counts the fills the popup asks for and not how
    // often the list is shown.
    int refills = 0;
    size_t lastCount = 0;
};

// The popup handles the list as a plain Component: build makes it once and initScroll casts it
// back to fill it. Call this before the popup is opened.
void AttachFakeCustomList() {
    PopupTileSelect::CustomTileTab tab;
    // The fake is created under the host the popup hands over, so it belongs to the popup's
    // hierarchy.
    tab.build = [](RectTransform* host) -> Component* {
        return GameObject::Create("FakeCustomList", host->gameObject())->AddComponent<FakeCustomList>();
    };
    tab.initScroll = [](Component* list, std::vector<CustomTileCustomizeData>& tiles) {
        auto* fake = dynamic_cast<FakeCustomList*>(list);
        ++fake->refills;
        // The size as it was at this fill; tiles added later do not show here until the next one.
        fake->lastCount = tiles.size();
    };
    PopupTileSelect::AttachCustomTileList(tab);
}

// Corners 0 and 2 lie on a diagonal, so their average is the middle: (100, 200) and (180, 260)
// give (140, 230). The result goes to Tap unchanged, so world and pointer coordinates have to
// coincide.
Vector2 Centre(const Component* c) {
    Vector3 corners[4];
    c->transform()->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

TEST_F(TileSelectTest, TappingAnUnlockedSkinSelectsItAndATapOnALockedOneDoesNothing) {
    // Written straight into the record, so no purchase, reward popup or jewel event mixes with the
    // selection checks.
    player->userData.contentData.CompleteTileData()[1].isUnlock = true;
    PopupTileSelect* popup = OpenCollection();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Row(popup, 0)->selectImage->gameObject()->activeSelf());
    EXPECT_EQ(popup->tileName->text, texts->GetTileName(0));
    // Taken after the opening, so a sound played while opening is not counted against the taps.
    const int clicks = SoundCount("sfx_button");

    // The locked skin's picture is tapped (not its lock panel): nothing at all.
    Tap(Centre(Row(popup, 2)->tileImage.get()));
    EXPECT_EQ(SoundCount("sfx_button"), clicks);
    EXPECT_TRUE(player->IsSelectedTile(SelectTileType::Completed, 0));
    // An empty list also shows that merely opening the collection reports no change.
    EXPECT_TRUE(Named("TILE_CHANGED").empty());

    // One tap has to move the record, the highlight, the name and the event together; the old row
    // losing its highlight shows that only one of these two is marked.
    Tap(Centre(Row(popup, 1)->tileImage.get()));
    EXPECT_EQ(SoundCount("sfx_button"), clicks + 1);
    EXPECT_TRUE(player->IsSelectedTile(SelectTileType::Completed, 1));
    EXPECT_TRUE(Row(popup, 1)->selectImage->gameObject()->activeSelf());
    EXPECT_FALSE(Row(popup, 0)->selectImage->gameObject()->activeSelf());
    EXPECT_EQ(popup->tileName->text, texts->GetTileName(1));
    // Fatal on purpose: the next line indexes the first event, which must exist.
    ASSERT_EQ(Named("TILE_CHANGED").size(), 1u);
    EXPECT_EQ(Param(Named("TILE_CHANGED")[0], "TILE_TYPE_NEW"), "1");

    // The same skin again still reports the change.
    Row(popup, 1)->SelectTile();
    // The count grows with each call, not with each different skin: two events, one real change.
    EXPECT_EQ(Named("TILE_CHANGED").size(), 2u);
}

// Skins are bought here, so the jewel balance stays in view above the popup and goes back when it
// closes.
TEST_F(TileSelectTest, TheJewelCounterShowsAboveTheCollection) {
    JewelMainUI* jewels = JewelMainUI::Instance();
    // Read before the opening, which raises the counter to the overlap depth.
    const int normal = jewels->LayerDepth();
    PopupTileSelect* popup = OpenCollection();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(jewels->LayerDepth(), JewelMainUI::kOverlapDepth);
    popup->OnPopupClose();
    // Lets the closing run its course before the depth is compared.
    Seconds(1);
    EXPECT_EQ(jewels->LayerDepth(), normal);
}

TEST_F(TileSelectTest, TheNextBoardAndTheLobbyIconShowTheNewSelection) {
    GameObject* lobby = GameObject::Create("Lobby");
    // The lobby gets the real opening function as its button handler, so the Press below goes the
    // same way as a player's.
    LobbySceneView view = BuildLobbyView(lobby, {.onTileSelect = TileCollection::OpenTileSelect});
    TileCollection::ShowSelectedTile(view);
    Frames(1);
    auto* icon = lobby->GetComponentInChildren<SelectedTileIcon>();
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(view.tileSelectButton->interactable);
    EXPECT_EQ(icon->imageTile->sprite, data->GetTile(0)->GetSprite());

    player->userData.contentData.CompleteTileData()[3].isUnlock = true;
    view.tileSelectButton->Press();
    // At 0.02 s a frame this is 0.6 s, long enough for the opening animation to end and the skins'
    // list to be enabled.
    Frames(30);
    PopupTileSelect* popup = dynamic_cast<PopupTileSelect*>(popups->GetCurrentPopup());
    ASSERT_NE(popup, nullptr);
    Row(popup, 3)->SelectTile();
    // No frame runs after SelectTile, so the icon must be updated within the call, while the popup
    // is still open.
    EXPECT_EQ(icon->imageTile->sprite, data->GetTile(3)->GetSprite());
    EXPECT_EQ(TileSkin::SelectedSprite(), data->GetTile(3)->GetSprite());
}

TEST_F(TileSelectTest, CustomTabStaysOffUntilItsListIsAttached) {
    // The hook is static and tied to no popup, so an empty tab gives a known state whatever was
    // attached before.
    PopupTileSelect::AttachCustomTileList({});
    // With a skin selected the skins' tab would come up anyway; a custom selection forces the
    // popup to fall back.
    player->SetSelectedTileIndex(SelectTileType::Custom, 0);
    PopupTileSelect* popup = OpenCollection();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->customtileScrollToggle->interactable);
    EXPECT_TRUE(popup->tileScrollToggle->isOn());
    EXPECT_TRUE(popup->tileScroll->gameObject()->activeSelf());
}

TEST_F(TileSelectTest, StartUpAttachesThePlayersCustomTileList) {
    TileCollection::Install();
    PopupTileSelect* popup = OpenCollection();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->customtileScrollToggle->interactable);
    // The cast tells the real list from any other component that might sit in the tab.
    EXPECT_NE(dynamic_cast<CustomTileListScroll*>(popup->customtileScroll.get()), nullptr);
}

TEST_F(TileSelectTest, OpeningWithACustomSlotSelectedShowsTheCustomTab) {
    AttachFakeCustomList();
    player->userData.commonData.jewel = 500;
    player->AddCustomTile();
    player->AddCustomTile();
    player->SetSelectedTileIndex(SelectTileType::Custom, 1);
    PopupTileSelect* popup = OpenCollection();
    ASSERT_NE(popup, nullptr);
    auto* custom = dynamic_cast<FakeCustomList*>(popup->customtileScroll.get());
    ASSERT_NE(custom, nullptr);
    // Exactly one: building the list and turning its tab on must not each cause a fill.
    EXPECT_EQ(custom->refills, 1);
    // Compared with the player's own list and not a literal 2, so slots the player may already
    // have do not matter.
    EXPECT_EQ(custom->lastCount, player->GetCustomTileList().size());
    EXPECT_TRUE(popup->customtileScrollToggle->isOn());
    EXPECT_FALSE(popup->tileScrollToggle->isOn());
    EXPECT_TRUE(custom->gameObject()->activeSelf());
    EXPECT_TRUE(custom->enabled());
    EXPECT_FALSE(popup->tileScroll->gameObject()->activeSelf());
    EXPECT_EQ(popup->tileName->text, player->GetSelectedTileName());

    // Switching tabs plays the tab sound and swaps the lists; the next opening refills the custom list.
    const int clicks = SoundCount("sfx_button");
    // Only one toggle is set, yet both lists change, and the sound count rises by one: the toggle
    // that is switched off in return stays silent.
    popup->tileScrollToggle->SetIsOn(true);
    EXPECT_EQ(SoundCount("sfx_button"), clicks + 1);
    EXPECT_TRUE(popup->tileScroll->gameObject()->activeSelf());
    EXPECT_FALSE(custom->gameObject()->activeSelf());
    popups->CloseAllPopup();
    Frames(20);
    // The same popup comes back, so its list is not a new one either; the count going from 1 to 2
    // is a refill of the existing fake.
    EXPECT_EQ(OpenCollection(), popup);
    EXPECT_EQ(custom->refills, 2);
}

TEST_F(TileSelectTest, ListsWaitForTheOpeningAnimation) {
    // Opened with no frame run afterwards, so the checks catch the popup at the very start of its
    // animation.
    TileCollection::OpenTileSelect();
    auto* popup = dynamic_cast<PopupTileSelect*>(popups->GetCurrentPopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsOpenAnimationPlaying());
    EXPECT_FALSE(popup->tileScroll->enabled());
    Frames(30);
    EXPECT_TRUE(popup->tileScroll->enabled());
}

TEST_F(TileSelectTest, AdvertOfferIsReportedOnlyWhileAnAdvertSkinIsLocked) {
    EXPECT_FALSE(OpenCollection()->isShowRewardAd);
    popups->CloseAllPopup();
    Frames(20);
    player->userData.contentData.CompleteTileData()[2].isUnlock = true;
    EXPECT_TRUE(OpenCollection()->isShowRewardAd);
}
}  // namespace

// Coming back from the editor (and its "play with the tile you just made?") keeps the tab the player
// left, rather than following whatever was selected before the editor opened.
TEST_F(TileSelectTest, ComingBackFromTheEditorKeepsTheCustomTab) {
    TileCollection::Install();
    player->userData.commonData.jewel = 500;
    player->AddCustomTile();
    PopupTileSelect* collection = OpenCollection();
    ASSERT_NE(collection, nullptr);
    ASSERT_FALSE(collection->customtileScrollToggle->isOn()) << "a skin is selected";
    // The tab is switched by hand without picking a tile, so the tab the player left and the tile
    // last selected point to different lists.
    collection->customtileScrollToggle->SetIsOn(true);
    Frames(2);

    auto* editor = PopupManager::Instance()->Open<PopupCustomizeTile>(PopupType::PopupCustomizeTile);
    ASSERT_NE(editor, nullptr);
    editor->SetData(0, PopupCustomizeTile::AssessBy::TILE_EDIT);
    Frames(20);
    // Set directly in place of a drawn stroke; closing the editor then brings up the question
    // instead of going straight back.
    editor->isDrawStart = true;
    editor->OnPopupClose();
    auto* ask = dynamic_cast<PopupAsk*>(popups->GetCurrentPopup());
    ASSERT_NE(ask, nullptr);
    ask->SelectYes();
    Frames(20);
    EXPECT_TRUE(player->IsSelectedTile(SelectTileType::Custom, 0));
    // The collection stayed open beneath the editor, so it is uncovered here and not opened anew.
    EXPECT_EQ(popups->GetCurrentPopup(), collection);
    EXPECT_TRUE(collection->customtileScrollToggle->isOn());
    EXPECT_TRUE(collection->customtileScroll->gameObject()->activeSelf());
    EXPECT_FALSE(collection->tileScroll->gameObject()->activeSelf());

    // Closed and opened again it is a new opening: the tab of the selected tile (custom here, too).
    collection->tileScrollToggle->SetIsOn(true);
    popups->CloseAllPopup();
    Frames(20);
    // The selection moves to a skin between the two openings, so the new opening has to come up
    // with the custom tab off.
    player->SetSelectedTileIndex(SelectTileType::Completed, 0);
    EXPECT_EQ(OpenCollection(), collection);
    EXPECT_FALSE(collection->customtileScrollToggle->isOn());
}
