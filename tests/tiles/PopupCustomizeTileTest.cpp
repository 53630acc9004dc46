/*
 * Drives the tile editor popup through pointer strokes, key presses and direct calls, then checks
 * what reaches the player record, the disk, the analytics log and the screen layout. A test opens
 * the editor on a slot, paints or imports, and compares the canvas with the PNG held in that slot.
 * The ad and analytics fakes, the clock, the banner height and the data folder are process-wide,
 * so whatever a test replaces has to be put back before the next one runs. Layout tests set the
 * banner height before they open the editor, and close tests move the clock between opening and
 * closing.
 */
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>

#include "ads_analytics/AdMobManager.h"
#include "ads_analytics/AppEventManager.h"
#include "platform/core/Screen.h"
#include "platform/services/AdService.h"
#include "platform/services/AnalyticsParams.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/FakeAdService.h"
#include "platform/services/FakeAnalytics.h"
#include "platform/services/NativeFileDialog.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "progression/DateTime.h"
#include "tests/support/DiskFull.h"
#include "tests/support/RecordOnDisk.h"
#include "tests/ui/PopupFixture.h"
#include "tiles/ColorPicker.h"
#include "tiles/CustomTileAddButton.h"
#include "tiles/CustomTileListScroll.h"
#include "tiles/CustomTileListScrollItem.h"
#include "tiles/CustomizeTile.h"
#include "tiles/PopupCustomizeTile.h"
#include "tiles/TileCollection.h"
#include "tiles/TileEditorCropPanel.h"
#include "tiles/TileEditorFileBrowser.h"
#include "tiles/TileEditorPhotoImport.h"
#include "tiles/TileEditorToast.h"
#include "ui/BannerScreenPanel.h"
#include "ui/PopupAsk.h"

namespace {
// The popup framework with fake advertising and analytics, a clock the test moves, and helpers to
// paint on the open editor through the screen.
class PopupCustomizeTileTest : public PopupFixture {
protected:
    // The fakes are installed before the two managers are first asked for, so whatever the
    // managers do on that first call already meets the fakes. The results of both Instance() calls
    // are dropped because only the call matters here.
    void SetUp() override {
        PopupFixture::SetUp();
        auto fakeAds = std::make_unique<FakeAdService>();
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty. The
        // service owns the fake from then on, so this pointer is good only while that service
        // stays installed.
        ads = fakeAds.get();
        AdService::Install(std::move(fakeAds));
        auto fakeEvents = std::make_unique<FakeAnalytics>();
        events = fakeEvents.get();
        AnalyticsService::Install(std::move(fakeEvents));
        AdMobManager::Instance();
        AppEventManager::Instance();
        TileCollection::Install();  // the tile popups join the popup list as the game's start-up adds them
        // The lambda reads the member at each call, so assigning `now` in the middle of a test
        // takes effect at once. It captures the fixture itself, which is why TearDown removes the
        // clock before the fixture goes away.
        DateTime::SetClock([this] { return now; });
        Frames(1);
    }
    // The banner provider is cleared here as well as in the tests, because a failed ASSERT leaves
    // a test body early. The services are replaced last, so code run by the base teardown still
    // finds the fakes installed.
    void TearDown() override {
        BannerScreenPanel::SetBannerHeightProvider(nullptr);
        DateTime::SetClock(nullptr);
        PopupFixture::TearDown();
        AdService::Install(nullptr);
        AnalyticsService::Install(nullptr);
    }
    // The slot index is handed over after Open, and the wait lets the popup come to rest, since
    // strokes are aimed at the canvas's current place on the screen. EXPECT is used because ASSERT
    // cannot stand in a function that returns a value, so a null popup reaches the caller, who
    // must check it.
    PopupCustomizeTile* OpenEditor(
        int index, PopupCustomizeTile::AssessBy by = PopupCustomizeTile::AssessBy::TILE_EDIT) {
        auto* popup = popups->Open<PopupCustomizeTile>(PopupType::PopupCustomizeTile);
        EXPECT_NE(popup, nullptr);
        if (popup) popup->SetData(index, by);
        Seconds(0.5);  // the open animation
        return popup;
    }
    // A stroke across pixels of the open editor's canvas.
    void Stroke(PopupCustomizeTile* popup, Vector2 fromPixel, Vector2 toPixel) {
        // Maps tile pixels to screen points on a canvas of 16 by 24 pixels. The added half aims at
        // a pixel's centre: on a canvas 160 screen pixels wide, pixel 0 is hit 5 in from the left
        // edge and pixel 15 is hit at 155. Without it a stroke would start on the border between
        // two pixels.
        const Rect r = ScreenRect(popup->customizeTile->transform());
        auto at = [&](Vector2 p) {
            return Vector2{r.x + (p.x + 0.5f) * r.width / 16, r.y + (p.y + 0.5f) * r.height / 24};
        };
        Drag(at(fromPixel), at(toPixel), 3);
    }
    // Decodes the PNG held in the player's slot in memory, not the file on disk. A picture that
    // cannot be decoded gives an empty list, so a comparison with the canvas fails instead of
    // crashing. The slot itself must exist.
    std::vector<Color32> SavedPixels(int index) {
        CustomTileCustomizeData* slot = player->GetCustomTileData(index);
        auto decoded = Texture2D::FromPNG(slot->textureData);
        return decoded ? decoded->GetPixels32() : std::vector<Color32>{};
    }
    // Gives null when the front popup is of another kind or when none is open, so it also serves
    // to test whether the question came up.
    PopupAsk* OpenAsk() const { return dynamic_cast<PopupAsk*>(popups->GetCurrentPopup()); }
    // Here `i` counts the editor openings logged since the test began, starting at 0. A missing
    // event or parameter turns into a readable placeholder, so the failure message tells the two
    // cases apart.
    std::string Where(size_t i) const {
        const auto opened = events->Named("TILE_CUSTOM_OPEN");
        if (i >= opened.size()) return "<none>";
        const auto* v = opened[i].params.Find("WHERE_TOUCH");
        return v ? AnalyticsParams::ToText(*v) : "<missing>";
    }

    FakeAdService* ads = nullptr;
    FakeAnalytics* events = nullptr;
    // Stands still unless a test assigns it; running frames or waiting seconds does not move it.
    DateTime now = DateTime::Make(2026, 12, 24, 10, 0, 0);
};
}  // namespace

TEST_F(PopupCustomizeTileTest, EveryStrokeIsSavedAndTheSavedTileReloadsPixelForPixel) {
    PopupCustomizeTile* popup = OpenEditor(0);
    ASSERT_TRUE(popup);
    popup->customizeTile->colorPicker->ChaseColorPick({0.2f, 0.4f, 0.9f, 1});
    Stroke(popup, {0, 0}, {15, 23});
    EXPECT_EQ(SavedPixels(0), popup->customizeTile->GetTexture()->GetPixels32())
        << "saved at the stroke's end";
    // Erasing is tried as a second stroke because it must be saved just like painting, and it
    // leaves transparent pixels that the PNG has to carry.
    popup->customizeTile->ChangeModeToErase(true);
    Stroke(popup, {3, 10}, {12, 10});
    const auto painted = popup->customizeTile->GetTexture()->GetPixels32();
    EXPECT_EQ(SavedPixels(0), painted);
    // Pixels are stored row by row, 16 to a row, so this is x = 5 in row 10, at index 165. The
    // erasing stroke ran along row 10 from x = 3 to x = 12 and so crossed it.
    EXPECT_EQ(painted[10 * 16 + 5], Color32(0, 0, 0, 0));

    // Through the store and back, as the next start of the game reads it.
    ASSERT_TRUE(player->SaveData());
    // Emptying the record in memory first makes sure the slot found afterwards came out of the
    // store and is not left over.
    player->userData = UserData();
    player->LoadData();
    ASSERT_EQ(player->GetCustomizeTileSlotCount(), 1);
    EXPECT_EQ(player->GetCustomTileTexture(0)->GetPixels32(), painted);
    // The filter mode is not part of the pixels, so the comparison above would not notice if
    // loading left it out.
    EXPECT_EQ(player->GetCustomTileTexture(0)->filterMode, FilterMode::Point);
}

TEST_F(PopupCustomizeTileTest, ClosingAfterAStrokeOffersTheTileAndYesSelectsIt) {
    // With a ready-made skin selected, custom slot 0 is not the tile in use, and that is the
    // condition for the question at the close.
    player->SetSelectedTileIndex(SelectTileType::Completed, 2);
    PopupCustomizeTile* popup = PopupCustomizeTile::OpenFromLobby();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->customizeTileIndex, 0) << "a ready-made skin is selected: slot 0";
    Seconds(0.5);
    // The panel is opened only so that the stroke has something to hide.
    popup->ColorPickerHideAndShow();
    ASSERT_TRUE(popup->colorPicker->activeSelf());
    Stroke(popup, {2, 20}, {4, 22});  // above the colour panel
    EXPECT_FALSE(popup->colorPicker->activeSelf()) << "hidden by the stroke";
    popup->OnPopupClose();
    PopupAsk* ask = OpenAsk();
    ASSERT_TRUE(ask) << "the question follows the close";
    ask->SelectYes();
    EXPECT_TRUE(player->IsSelectedTile(SelectTileType::Custom, 0));
    // Both the editor and the question must be gone once it is answered. The close event below is
    // counted once, so answering the question must not log another.
    EXPECT_EQ(popups->OpenCount(), 0);
    EXPECT_EQ(Where(0), "LOBBY");
    EXPECT_EQ(events->Named("TILE_CUSTOM_CLOSE").size(), 1u);

    // The tile is selected now: painting and closing asks nothing. Opening from the lobby edits it.
    popup = PopupCustomizeTile::OpenFromLobby();
    Seconds(0.5);
    Stroke(popup, {5, 5}, {6, 6});
    // Same stroke and close as before, but slot 0 is now the selected tile, so nothing is left to
    // offer.
    popup->OnPopupClose();
    EXPECT_EQ(popups->OpenCount(), 0);
}

TEST_F(PopupCustomizeTileTest, NoStrokeOrOnlyAnImportMeansNoQuestionButTheNameAndPictureAreKept) {
    PopupCustomizeTile* popup = OpenEditor(0);
    EXPECT_EQ(popup->inputTileName->text(), "My Tile") << "the default name, in English";
    // The name is changed without a stroke, which shows that keeping the name does not depend on
    // painting.
    popup->inputTileName->SetText("Moon");
    popup->OnPopupClose();
    EXPECT_EQ(popups->OpenCount(), 0);
    EXPECT_EQ(player->GetCustomTileData(0)->name, "Moon");

    popup = OpenEditor(0);
    // The picture has exactly the canvas size, so it can be imported without the crop step and
    // compared pixel for pixel.
    auto picture = Texture2D::Create(16, 24, TextureFormat::ARGB32);
    picture->Fill(Color32(9, 99, 199, 255));
    popup->customizeTile->ImportPicture(picture);
    EXPECT_EQ(SavedPixels(0), picture->GetPixels32()) << "the import is saved at once";
    popup->OnPopupClose();
    EXPECT_EQ(popups->OpenCount(), 0) << "an import alone asks nothing";
    // Index 1 is the second opening in this test; index 0 belongs to the one that changed the
    // name.
    EXPECT_EQ(Where(1), "TILE EDIT");
}

// Checks both sides of the limit. The first stay runs from 10:00:00 to 10:00:59 and shows nothing;
// the second runs from 10:00:59 to 10:01:59, exactly 60 seconds, and shows one ad. An ad is marked
// as loaded beforehand, so the length of the stay alone decides.
TEST_F(PopupCustomizeTileTest, AnInterstitialFollowsOnlyAStayOfAMinute) {
    ads->interstitial->loaded = true;
    PopupCustomizeTile* popup = OpenEditor(0);
    now = now.AddSeconds(59);
    popup->OnPopupClose();
    EXPECT_EQ(ads->interstitial->shows, 0);
    popup = OpenEditor(0);
    // The second opening has to restart the measured time. If the stay were counted from the first
    // opening, the result here would not prove that 60 seconds are enough.
    now = now.AddSeconds(60);
    popup->OnPopupClose();
    EXPECT_EQ(ads->interstitial->shows, 1);
}

TEST_F(PopupCustomizeTileTest, TheBackKeyClosesTheCropStepBeforeTheEditor) {
    PopupCustomizeTile* popup = OpenEditor(0);
    auto photo = Texture2D::Create(300, 300, TextureFormat::ARGB32);
    // The crop step is opened directly with a blank photo, which skips the file reading and leaves
    // just the key handling to test.
    TileEditorCropPanel* crop = popup->photoImport->crop.get();
    crop->Open(photo);
    // The press and the release each get a frame of their own, so the next KeyDown counts as a new
    // press and one press closes one step.
    Input::KeyDown(KeyCode::Escape);
    Frames(1);
    Input::KeyUp(KeyCode::Escape);
    Frames(1);
    EXPECT_FALSE(crop->isOpen());
    EXPECT_EQ(popups->GetCurrentPopupType(), PopupType::PopupCustomizeTile);
    Input::KeyDown(KeyCode::Escape);
    Frames(1);
    Input::KeyUp(KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(popups->OpenCount(), 0);
}

TEST_F(PopupCustomizeTileTest, TheBackKeyShutsTheColourPanelFirstAndTheCloseControlLeavesAtOnce) {
    auto pressBack = [] {
        Input::KeyDown(KeyCode::Escape);
        Frames(1);
        Input::KeyUp(KeyCode::Escape);
        Frames(1);
    };
    PopupCustomizeTile* popup = OpenEditor(0);
    GameObject* panel = popup->colorPicker.get();
    popup->ColorPickerHideAndShow();
    ASSERT_TRUE(panel->activeSelf());
    pressBack();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(popups->GetCurrentPopupType(), PopupType::PopupCustomizeTile) << "only the panel shut";
    pressBack();
    EXPECT_EQ(popups->OpenCount(), 0);

    popup = OpenEditor(0);
    popup->ColorPickerHideAndShow();
    ASSERT_TRUE(popup->colorPicker->activeSelf());
    // The control is looked up by object name and tapped on the screen, so the test also covers
    // its place and its wiring to the popup. If several buttons had this name, the last one found
    // would be used.
    Button* close = nullptr;
    std::vector<Button*> buttons;
    popup->gameObject()->GetComponentsInChildren<Button>(buttons);
    for (Button* b : buttons)
        if (b->gameObject()->name() == "Close") close = b;
    ASSERT_NE(close, nullptr);
    Tap(ScreenRect(close->transform()).center());
    Frames(1);
    EXPECT_EQ(popups->OpenCount(), 0) << "the close control leaves with the panel open";
    // The popup is still read after it closed, so this relies on the editor object outliving its
    // close.
    EXPECT_FALSE(popup->colorPicker->activeSelf()) << "and the editor opens again without it";
}

TEST_F(PopupCustomizeTileTest, EveryControlOfTheEditorAndItsStepsStaysAboveTheBannerAndClearOfThePicture) {
    constexpr float kBanner = 150;  // canvas units; more than a phone's banner
    BannerScreenPanel::SetBannerHeightProvider([](DynamicCanvasScaler*) { return kBanner; });
    PopupCustomizeTile* popup = OpenEditor(0);
    GameObject* root = popup->gameObject();
    // The layer's scale: canvas units to screen pixels.
    const float scale = ScreenRect(root->transform()).width / root->transform()->rect().width;
    const float bannerTop = kBanner * scale;
    TileEditorFileBrowser* browser = popup->photoImport->browser.get();
    TileEditorCropPanel* crop = popup->photoImport->crop.get();
    struct Step {
        const char* name;
        GameObject* front;         // the controls in front
        const RectTransform* art;  // what the controls must keep clear of
    };
    // The zoom panel's frame holds the canvas: content, zoom panel, frame.
    const RectTransform* canvasFrame = popup->customizeTile->transform()->parent()->parent()->parent();
    // The order matters. The editor is measured while its steps are still closed, and the browser
    // comes before the crop step because the loop cancels the browser just before it opens the
    // crop panel.
    const Step steps[] = {{"editor", root, canvasFrame},
                          {"browser", browser->root.get(), browser->scroll->transform()},
                          {"crop", crop->root.get(), crop->area.get()}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.front == browser->root.get()) browser->Open(DataFolder::Path());
        if (step.front == crop->root.get()) {
            browser->Cancel();
            crop->Open(Texture2D::Create(300, 300, TextureFormat::ARGB32));
        }
        // Leaves the newly opened step time to lay itself out before its rectangles are read.
        Frames(2);
        const Rect art = ScreenRect(step.art);
        EXPECT_GE(art.yMin(), bannerTop);
        std::vector<Selectable*> controls;
        step.front->GetComponentsInChildren<Selectable>(controls);
        int checked = 0;
        for (Selectable* c : controls) {
            // Controls inside the picture area are skipped too, such as anything selectable within
            // the browser's scroll area, because they belong there and would otherwise fail the
            // overlap check.
            const RectTransform* rt = c->transform();
            // The editor's own controls, not those of its hidden steps.
            if (!c->gameObject()->activeInHierarchy() || c->gameObject()->IsChildOf(step.art->gameObject()))
                continue;
            const Rect r = ScreenRect(rt);
            EXPECT_GE(r.yMin(), bannerTop - 0.5f) << c->gameObject()->name();
            // A control has to lie wholly below or wholly above the picture; standing beside it at
            // the same height would fail. The half pixel allows for rounding when canvas units
            // become screen pixels.
            EXPECT_TRUE(r.yMax() <= art.yMin() + 0.5f || r.yMin() >= art.yMax() - 0.5f)
                << c->gameObject()->name() << " lies over the picture";
            ++checked;
        }
        // Guards against a pass with nothing tested: if the search or the filter left no controls,
        // the checks above would not have run at all.
        EXPECT_GE(checked, 2);
    }
}

TEST_F(PopupCustomizeTileTest, TheCustomTileListAddsSlotsForJewelsAndSelectsAndEditsTiles) {
    Canvas* canvas = MakeCanvas("TabCanvas", 5);
    GameObject* tab = GameObject::Create("Tab", canvas->gameObject());
    tab->transform()->Place({0.5f, 0.5f}, {640, 800});
    CustomTileListScroll* list = CustomTileListScroll::Attach(tab->transform());
    Frames(2);
    ASSERT_EQ(list->customTileItemCount, 1);
    // The last item of the list is the add button and not a tile row, which is why the count above
    // is 1 although two items are shown.
    GameObject* addButton = list->lastItemRT->gameObject();
    CustomTileAddButton* add = addButton->GetComponent<CustomTileAddButton>();
    ASSERT_TRUE(add);
    EXPECT_EQ(add->textSlotPrice->text, "200");

    struct Case {
        int jewels;
        bool added;
        int left;
    };
    // The jewels are set afresh for each case, but the slots add up. 150 is refused and leaves one
    // slot, 200 pays exactly and makes two, 250 leaves 50 and makes three. The row tests below
    // need those extra slots.
    for (const Case c : {Case{150, false, 150}, Case{200, true, 0}, Case{250, true, 50}}) {
        SCOPED_TRACE(c.jewels);
        player->userData.commonData.jewel = c.jewels;
        const int before = player->GetCustomizeTileSlotCount();
        add->OnClickAdd();
        PopupAsk* ask = OpenAsk();
        // The question comes up even with too few jewels; the balance decides only after Yes.
        ASSERT_TRUE(ask);
        ask->SelectYes();
        Frames(1);
        EXPECT_EQ(player->GetJewelCount(), c.left);
        EXPECT_EQ(player->GetCustomizeTileSlotCount(), before + (c.added ? 1 : 0));
        EXPECT_EQ(list->customTileItemCount, player->GetCustomizeTileSlotCount());
        // A new slot takes the next free index as its id: with one slot before, the new one is
        // found at index 1 and has id 1.
        if (c.added) {
            EXPECT_EQ(player->GetCustomTileData(before)->id, before);
        }
    }
    // "No" spends nothing.
    player->userData.commonData.jewel = 999;
    add->OnClickAdd();
    OpenAsk()->SelectNo();
    EXPECT_EQ(player->GetJewelCount(), 999);

    // A row's tap selects its tile and moves the mark; its edit control opens the editor on it.
    Frames(2);
    auto* row = dynamic_cast<CustomTileListScrollItem*>(list->GetScrollItemByIndex(1));
    ASSERT_TRUE(row);
    row->SelectTile();
    EXPECT_TRUE(player->IsSelectedTile(SelectTileType::Custom, 1));
    // The mark has to move and not just appear, so the row that had it before is checked for
    // losing it.
    EXPECT_TRUE(row->selectImage->gameObject()->activeSelf());
    auto* first = dynamic_cast<CustomTileListScrollItem*>(list->GetScrollItemByIndex(0));
    EXPECT_FALSE(first->selectImage->gameObject()->activeSelf());
    row->OnClickCustomize();
    auto* popup = dynamic_cast<PopupCustomizeTile*>(popups->GetCurrentPopup());
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->customizeTileIndex, 1);
    EXPECT_EQ(Where(0), "TILE EDIT");
}

TEST_F(PopupCustomizeTileTest, PicturesFromOutsideAreFramedOrRefusedWithANotice) {
    namespace fs = std::filesystem;
    // The process id in the folder name keeps test programs running at the same time out of each
    // other's files.
    const fs::path dir = fs::temp_directory_path() / ("keyfall-editor-drop-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Wider than it is tall, so it does not fit the tile's shape and has to be framed. A single
    // colour makes the result the same wherever the frame lies, so one pixel is enough to check
    // later.
    Texture2D photo(64, 48);
    photo.Fill(Color32(250, 120, 10, 255));
    const auto png = photo.EncodeToPNG();
    // The extension is in capitals to check that pictures are recognised whatever the case. The
    // unnamed stream closes at the end of the statement, so the file is complete before it is
    // read.
    std::ofstream(dir / "photo.PNG", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // The name promises a picture and the content does not, so the refusal has to come from
    // reading the file.
    std::ofstream(dir / "fake.png") << "not a picture";

    PopupCustomizeTile* popup = OpenEditor(0);
    TileEditorCropPanel* crop = popup->photoImport->crop.get();
    popup->photoImport->LoadAndCrop((dir / "fake.png").string());
    EXPECT_TRUE(crop->isWorking()) << "the crop step shows that the picture is on its way";
    EXPECT_TRUE(crop->working->gameObject()->activeInHierarchy());
    EXPECT_EQ(crop->working->text, "Opening the picture…");
    // Loading goes on after LoadAndCrop returns. This call waits for it to end, and the frame
    // after it lets the editor take the result; the checks above must therefore come before the
    // wait.
    popup->photoImport->WaitForPicture();
    Frames(1);
    EXPECT_FALSE(crop->isOpen());
    EXPECT_TRUE(popup->toast->isShowing());
    EXPECT_EQ(popup->toast->message(), "That file is not a PNG or JPEG picture.");
    Seconds(5);
    EXPECT_FALSE(popup->toast->isShowing()) << "the notice goes by itself";

    // A dropped picture is taken by the editor; a dropped song file is left for the song import.
    Input::DropFile((dir / "song.mid").string());
    // Both paths are dropped before a single frame runs, so the editor has to pick its picture out
    // of a mixed list and leave the other path in the queue, where it is found further down.
    Input::DropFile((dir / "photo.PNG").string());
    Frames(1);
    EXPECT_TRUE(crop->isWorking());
    // While the picture is still loading there is a crop panel but no frame to confirm yet.
    EXPECT_FALSE(crop->frame());
    popup->photoImport->WaitForPicture();
    Frames(1);
    EXPECT_TRUE(crop->isOpen());
    EXPECT_FALSE(crop->isWorking());
    ASSERT_TRUE(crop->frame());
    EXPECT_FALSE(crop->working->gameObject()->activeInHierarchy());
    EXPECT_EQ(Input::TakeDroppedFiles(), (std::vector<std::string>{(dir / "song.mid").string()}));
    crop->Confirm();
    EXPECT_EQ(SavedPixels(0)[0], Color32(250, 120, 10, 255)) << "imported and saved";
    // An import does not count as drawing, in line with the close that asks nothing after an
    // import alone.
    EXPECT_FALSE(popup->isDrawStart);

    popup->photoImport->LoadAndCrop((dir / "photo.PNG").string());
    EXPECT_TRUE(crop->isWorking());
    // Cancelling comes before the wait on purpose: the picture finishes loading afterwards and
    // must not bring the panel back.
    crop->Cancel();
    popup->photoImport->WaitForPicture();
    Frames(1);
    EXPECT_FALSE(crop->isOpen()) << "cancelled while it was decoded: the picture is dropped";

    // The chooser opens where the last picture came from.
    EXPECT_EQ(TileEditorPhotoImport::LastFolder(), dir.string());
    // With the system's file dialog ruled out, picking falls back to the editor's own browser,
    // whose folder can be inspected. TearDown does not undo this setting, so the test does so
    // itself a few lines down.
    NativeFileDialog::SetAllowed(false);
    popup->photoImport->PickPicture();
    EXPECT_TRUE(popup->photoImport->browser->isOpen());
    EXPECT_EQ(popup->photoImport->browser->folder(), dir.string());
    popup->photoImport->browser->Cancel();
    NativeFileDialog::SetAllowed(std::nullopt);
    fs::remove_all(dir);
    EXPECT_EQ(TileEditorPhotoImport::LastFolder(), "") << "a folder that is gone is forgotten";
}

TEST_F(PopupCustomizeTileTest, SharingSavesACopyAndTellsWhereWithThePathOnTheClipboard) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("keyfall-editor-share-" + std::to_string(::getpid()));
    // The data folder and the pictures folder both move under the test's own folder before
    // anything is shared, so the user's real folders stay untouched and one removal at the end
    // clears everything.
    DataFolder::SetPath((dir / "data").string());
    ::setenv("XDG_PICTURES_DIR", (dir / "pictures").c_str(), 1);
    PopupCustomizeTile* popup = OpenEditor(0);
    popup->ShareTile();
    ::unsetenv("XDG_PICTURES_DIR");
    const std::string copy = DeviceInfo::GetClipboardText();
    // The copy's file name is left open; only its folder is fixed. The full path is read from the
    // clipboard and then looked for in the notice, so the two must agree.
    EXPECT_EQ(fs::path(copy).parent_path(), dir / "pictures" / "Keyfall");
    EXPECT_TRUE(fs::exists(copy));
    EXPECT_TRUE(fs::exists(dir / "data" / "ShareImage.png"));
    EXPECT_NE(popup->toast->message().find(copy), std::string::npos);
    DataFolder::SetPath("");
    fs::remove_all(dir);
}

// With the banner under it the editor keeps its tool rows above the banner and its canvas above the
// tools, at every screen shape.
TEST_F(PopupCustomizeTileTest, TheToolsStayAboveTheBannerAndTheCanvasAboveTheTools) {
    BannerScreenPanel::SetBannerHeightProvider([](DynamicCanvasScaler*) { return 100.0f; });
    for (const ScreenShape shape : kScreenShapes) {
        SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h));
        Screen::SetSize(shape.w, shape.h);
        // The new screen size needs a frame to reach the canvases before the editor is opened and
        // measured.
        Frames(1);
        PopupCustomizeTile* popup = OpenEditor(0);
        ASSERT_NE(popup, nullptr);
        GameObject* root = popup->gameObject()->Find("Body");
        ASSERT_NE(root, nullptr);
        // From the bottom up the order is banner, action row, tool row, canvas. Each check
        // compares the lower edge of one part with the part beneath it, so a failure shows which
        // pair collided.
        const Rect whole = ScreenRect(root->transform());
        const Rect frame = ScreenRect(root->Find("CanvasFrame")->transform());
        const Rect tools = ScreenRect(root->Find("Tools")->transform());
        const Rect actions = ScreenRect(root->Find("Actions")->transform());
        EXPECT_GT(whole.y, 0) << "the editor ends above the banner, also when opened again";
        EXPECT_GE(actions.y, whole.y) << "the lowest row is inside the editor";
        EXPECT_GE(frame.y, tools.yMax()) << "the canvas ends above the tool row";
        // Nothing was painted, so no question follows and the next screen shape starts with the
        // editor closed. Opening it again in each round shows that its layout is worked out anew.
        popup->OnPopupClose();
        Seconds(0.5);
    }
    BannerScreenPanel::SetBannerHeightProvider(nullptr);
}

TEST_F(PopupCustomizeTileTest, AStrokeReachesTheDiskOnceItRestsAndAtTheEditorsClose) {
    RecordOnDisk disk;
    // Returns an empty picture both when no record has been saved and when the saved slot holds
    // none, so either one counts as not written yet.
    auto pictureOnDisk = [&disk] {
        const auto record = disk.ReadOnceSaved();
        return record ? record->customTileData.customTileList[0].textureData : std::vector<uint8_t>{};
    };
    PopupCustomizeTile* popup = OpenEditor(0);
    ASSERT_TRUE(popup);
    Stroke(popup, {0, 0}, {15, 23});
    Frames(1);
    EXPECT_TRUE(pictureOnDisk().empty()) << "not written while the painting may go on";
    // Waits exactly as long as the record manager's own constant, so the test follows if that
    // pause is changed.
    Seconds(PlayerDataManager::StrokeRestSeconds);
    EXPECT_EQ(pictureOnDisk(), player->GetCustomTileData(0)->textureData) << "written after the rest";

    popup->customizeTile->ChangeModeToErase(true);
    Stroke(popup, {3, 10}, {12, 10});
    // Closes without waiting for the rest period, so the write seen next can only come from the
    // close.
    popup->OnPopupClose();
    Frames(1);
    const auto closed = pictureOnDisk();
    EXPECT_EQ(closed, player->GetCustomTileData(0)->textureData) << "written when the editor closes";
    const auto decoded = Texture2D::FromPNG(closed);
    ASSERT_TRUE(decoded);
    // Comparing disk with memory shows only that they agree; decoding the erased pixel shows that
    // the last stroke is really in the file.
    EXPECT_EQ(decoded->GetPixels32()[10 * 16 + 5], Color32(0, 0, 0, 0)) << "with the last stroke";
}

// With no room on the disk the editor says the disk is full, not that something failed somewhere.
TEST_F(PopupCustomizeTileTest, SharingOnAFullDiskSaysTheDiskIsFull) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("keyfall-editor-full-" + std::to_string(::getpid()));
    DataFolder::SetPath((dir / "data").string());
    ::setenv("XDG_PICTURES_DIR", (dir / "pictures").c_str(), 1);
    PopupCustomizeTile* popup = OpenEditor(0);
    {
        // The disk counts as full only within this block, so the editor opens normally before it
        // and the checks and the clean-up run normally after it.
        const DiskFullScope full;
        popup->ShareTile();
    }
    ::unsetenv("XDG_PICTURES_DIR");
    EXPECT_EQ(popup->toast->message(), "The disk is full, so the tile could not be saved.");
    EXPECT_FALSE(fs::exists(dir / "data" / "ShareImage.png"));
    // The folder itself must have been created, because is_empty throws on a path that does not
    // exist.
    EXPECT_TRUE(fs::is_empty(dir / "pictures" / "Keyfall")) << "no half picture is left behind";
    DataFolder::SetPath("");
    fs::remove_all(dir);
}
