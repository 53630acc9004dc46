/*
 * Drives the tile editor's screen as a player would, with taps and drags sent to the positions its
 * widgets have on a headless display. The fixture builds the managers, a canvas and the view, then
 * steps frames so that there is a layout to aim at. The tests follow input from a widget to the
 * editor's texture, its undo stack and the colour picker, and take a picture through the browser,
 * the background load and the crop panel. The custom tile list is tested on a canvas of its own.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "data/LocalizingStringManager.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/gfx/Renderer.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "progression/PlayerDataManager.h"
#include "tests/ui/UiTestHelpers.h"
#include "tiles/ColorPicker.h"
#include "tiles/ColoringColorScroll.h"
#include "tiles/ColoringColorScrollItem.h"
#include "tiles/CustomTileListScroll.h"
#include "tiles/CustomTileListScrollItem.h"
#include "tiles/CustomizeTile.h"
#include "tiles/TextureUtils.h"
#include "tiles/TileEditorCropPanel.h"
#include "tiles/TileEditorFileBrowser.h"
#include "tiles/TileEditorPhotoImport.h"
#include "tiles/TileEditorView.h"
#include "tiles/ZoomPanel.h"

namespace {
// The editor screen drawn on a headless 720 × 1280 screen, with the managers its texts need.
class TileEditorViewTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Preferences are kept in memory, so a test neither reads nor leaves stored player data;
        // TearDown starts a fresh store for whatever runs next.
        Prefs::UseMemoryStore();
        backend = std::make_unique<HeadlessBackend>(BackendOptions{{720, 1280}});
        ASSERT_TRUE(backend->ok());
        UIRenderSystem::Get().SetRenderer(&backend->renderer());
        // The managers have to exist before the view is built, because its texts look to them.
        GameObject* managers = GameObject::Create("Managers");
        managers->AddComponent<LocalizingStringManager>();
        managers->AddComponent<PlayerDataManager>();
        Canvas* canvas = MakeCanvas("EditorCanvas", 10);
        GameObject* root = GameObject::Create("Editor", canvas->gameObject());
        root->transform()->StretchToParent();
        view = BuildTileEditorView(root);
        DrawFrames(2);
    }
    void TearDown() override {
        // The UI system holds a plain pointer to the backend's renderer, so it is cleared before
        // the backend is destroyed.
        UIRenderSystem::Get().SetRenderer(nullptr);
        UiFixture::TearDown();
        backend.reset();
        Prefs::UseMemoryStore();
    }
    void DrawFrames(int n) {
        for (int i = 0; i < n; ++i) {
            backend->renderer().BeginFrame(Color::black());
            // The step runs between BeginFrame and EndFrame so that what the UI draws during it
            // lands in this frame.
            Runtime::Get().Step();
            backend->renderer().EndFrame();
        }
    }
    void Save(const std::string& name) { SaveScreenshotIfAsked(backend->renderer(), name); }
    Vector2 Centre(const Component* c) const { return ScreenRect(c->transform()).center(); }

    std::unique_ptr<HeadlessBackend> backend;
    TileEditorView view;
};
}  // namespace

TEST_F(TileEditorViewTest, PaintingThroughTheScreenAndTheToolButtons) {
    const Rect canvas = ScreenRect(view.editor->transform());
    EXPECT_NEAR(canvas.width / canvas.height, 16.0f / 24.0f, 1e-3f);
    // A stroke across the canvas, then undo and redo through their buttons.
    Drag({canvas.x + 5, canvas.y + 5}, {canvas.xMax() - 5, canvas.yMax() - 5}, 3);
    // The drag is made of several moves, yet it must leave a single undo entry, or one press of
    // undo would take back just part of the stroke.
    ASSERT_EQ(view.editor->canvas().undoStack().size(), 1u);
    // auto without a reference makes this a copy, so later changes to the texture do not alter it.
    const auto painted = view.editor->GetTexture()->GetPixels32();
    Tap(Centre(view.undoButton));
    EXPECT_NE(view.editor->GetTexture()->GetPixels32(), painted);
    Tap(Centre(view.redoButton));
    EXPECT_EQ(view.editor->GetTexture()->GetPixels32(), painted);
    // The eraser toggle, then the pick toggle on a painted pixel brings the pen back on.
    Tap(Centre(view.eraserToggle));
    EXPECT_EQ(view.editor->drawingMode, DrawingMode::Erasing);
    Tap(Centre(view.pickToggle));
    EXPECT_EQ(view.editor->drawingMode, DrawingMode::Color_Picking);
    // This is the point where the stroke began, so there is a painted pixel to pick. Picking is a
    // one-time action: the mode returns to Drawing and the toggles follow.
    Tap({canvas.x + 5, canvas.y + 5});
    EXPECT_EQ(view.editor->drawingMode, DrawingMode::Drawing);
    EXPECT_TRUE(view.penToggle->isOn());
    EXPECT_FALSE(view.pickToggle->isOn());
    Save("editor_view");
}

TEST_F(TileEditorViewTest, TheColourPanelPicksFromTheWheel) {
    // The panel is switched on and a frame is stepped before its wheel is measured.
    view.colorPanel->SetActive(true);
    DrawFrames(1);
    const Rect wheel = ScreenRect(view.picker->transform());
    // Screen y grows upwards, so yMin is the lower edge. Ten pixels inside the rim the colour is
    // not quite saturated, hence limits of 0.1 and 0.9 instead of 0 and 1.
    Tap({wheel.center().x, wheel.yMin() + 10});  // the bottom rim: cyan
    const Color c = view.picker->GetSelectedColor();
    EXPECT_LT(c.r, 0.1f);
    EXPECT_GT(c.g, 0.9f);
    EXPECT_GT(c.b, 0.9f);
    DrawFrames(1);
    Save("editor_color_picker");
}

TEST_F(TileEditorViewTest, ThePictureIsFramedInTheCropPanel) {
    auto photo = Texture2D::Create(400, 300, TextureFormat::ARGB32);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            photo->SetPixel(
                x, y, Color32(static_cast<uint8_t>(x * 255 / 400), static_cast<uint8_t>(y * 255 / 300), 160));
    TileEditorCropPanel* crop = view.photoImport->crop.get();
    crop->Open(photo);
    DrawFrames(2);
    EXPECT_TRUE(crop->isOpen());
    // The result tells the caller that a panel was there to close.
    EXPECT_TRUE(view.photoImport->CloseTopPanel());
    EXPECT_FALSE(crop->isOpen());
    crop->Open(photo);
    // A 400 × 300 picture gets a 200 × 300 frame from x = 100 to 300. The drag asks for more than
    // the 100 pixels left on the right, so the frame stops with its edge at 400.
    Drag(Centre(crop), Centre(crop) + Vector2{200, 0}, 4);
    EXPECT_FLOAT_EQ(crop->frame()->frame().xMax(), 400) << "dragged against the right edge";
    DrawFrames(2);
    Save("editor_crop");
    // Confirming writes the cropped picture to the canvas as one undoable step and closes the
    // panel.
    crop->Confirm();
    EXPECT_EQ(view.editor->canvas().undoStack().size(), 1u);
    EXPECT_FALSE(crop->isOpen());
}

TEST_F(TileEditorViewTest, APaletteSwatchMovesTheMarkAndBecomesThePenColour) {
    view.colorPanel->SetActive(true);
    DrawFrames(2);
    auto* palette = view.paletteSlot->gameObject()->GetComponent<ColoringColorScroll>();
    ASSERT_TRUE(palette);
    ASSERT_EQ(palette->swatches().size(), 13u);
    EXPECT_EQ(palette->GetSelectedColor(), palette->swatches().front()) << "white to begin with";
    auto* third = dynamic_cast<ColoringColorScrollItem*>(palette->GetScrollItemByIndex(2));
    ASSERT_TRUE(third);
    for (int i = 0; i < 2; ++i) {  // a second tap keeps it
        Tap(ScreenRect(third->colorImage->transform()).center());
        // Index 2 is the third swatch. The second round shows that tapping a chosen swatch again
        // does not deselect it.
        EXPECT_EQ(palette->GetSelectedColor(), palette->swatches()[2]);
        EXPECT_TRUE(third->selectImage->gameObject()->activeSelf());
    }
    auto* first = dynamic_cast<ColoringColorScrollItem*>(palette->GetScrollItemByIndex(0));
    EXPECT_FALSE(first->selectImage->gameObject()->activeSelf());
    // The picker must agree with the palette after the tap, since both stand for the same pen
    // colour.
    EXPECT_EQ(Color32::From(view.picker->GetSelectedColor()), Color32(200, 52, 76, 255));
}

TEST_F(TileEditorViewTest, TheCustomTileListShowsEverySlotThenTheAddButton) {
    // The editor is hidden so that the list on its own canvas is what gets drawn.
    view.root->SetActive(false);
    PlayerDataManager* player = PlayerDataManager::Instance();
    player->userData.commonData.jewel = 1000;
    player->AddCustomTile();
    player->AddCustomTile();
    auto painted = TextureUtils::GetWhiteTexture(16, 24);
    // y % 16 draws a diagonal that starts again at column 0 in row 16, giving a pattern easy to
    // recognise in the screenshot.
    for (int y = 0; y < 24; ++y) painted->SetPixel(y % 16, y, Color32(230, 40, 120, 255));
    player->SaveCustomTileData(1, *painted, "Zigzag");
    player->SetSelectedTileIndex(SelectTileType::Custom, 1);
    Canvas* canvas = MakeCanvas("TabCanvas", 20);
    GameObject* tab = GameObject::Create("Tab", canvas->gameObject());
    tab->transform()->Place({0.5f, 0.5f}, {640, 800});
    CustomTileListScroll* list = CustomTileListScroll::Attach(tab->transform());
    DrawFrames(3);
    ASSERT_EQ(list->customTileItemCount, 3);
    const Rect area = ScreenRect(tab->transform());
    // Starts one above the area so that a first row flush with the top edge passes the strict
    // comparison. From then on it holds the lower edge of the row before, so the check also rules
    // out overlapping rows.
    float previousTop = area.yMax() + 1;
    for (int i = 0; i < 3; ++i) {
        auto* row = dynamic_cast<CustomTileListScrollItem*>(list->GetScrollItemByIndex(i));
        ASSERT_TRUE(row) << i;
        const Rect r = ScreenRect(row->transform());
        EXPECT_GE(r.xMin(), area.xMin());
        EXPECT_LE(r.xMax(), area.xMax());
        EXPECT_LT(r.yMax(), previousTop) << "rows go down the list in slot order";
        previousTop = r.yMin();
        EXPECT_EQ(row->selectImage->gameObject()->activeSelf(), i == 1);
    }
    EXPECT_EQ(dynamic_cast<CustomTileListScrollItem*>(list->GetScrollItemByIndex(1))->textTileName->text,
              "Zigzag");
    EXPECT_LT(ScreenRect(list->lastItemRT.get()).yMax(), previousTop)
        << "the add button follows the last row";
    Save("custom_tile_list");
}

TEST_F(TileEditorViewTest, TheBrowserListsFoldersThenPicturesAndWalksTheFolders) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("keyfall-browse-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "Summer");
    fs::create_directories(dir / ".hidden");
    // The files hold a single letter, so the listing can depend on names alone. Hidden entries and
    // other file types must be left out, and an upper-case ending still counts as a picture.
    for (const char* name : {"b.PNG", "a.jpg", "notes.txt", ".secret.png", "song.mid"})
        std::ofstream(dir / name) << "x";
    std::ofstream(dir / "Summer" / "sea.png") << "x";
    TileEditorFileBrowser* browser = view.photoImport->browser.get();
    std::string picked;
    browser->onPick = [&](const std::string& path) { picked = path; };

    browser->Open(dir.string());
    EXPECT_EQ(browser->entryNames(), (std::vector<std::string>{"Summer", "a.jpg", "b.PNG"}));
    // Choosing a folder enters it and leaves the browser open; choosing a picture, as with index 2
    // below, reports its full path and closes the browser.
    browser->Choose(0);
    EXPECT_EQ(browser->entryNames(), (std::vector<std::string>{"sea.png"}));
    browser->Up();
    EXPECT_EQ(fs::path(browser->folder()), dir);
    DrawFrames(1);
    Save("editor_browser");
    browser->Choose(2);
    EXPECT_EQ(picked, (dir / "b.PNG").string());
    EXPECT_FALSE(browser->isOpen());
    browser->Open((dir / "missing").string());
    EXPECT_TRUE(browser->entryNames().empty()) << "a folder that cannot be read lists nothing";
    EXPECT_TRUE(browser->emptyText->gameObject()->activeSelf());
    fs::remove_all(dir);
}

TEST_F(TileEditorViewTest, ACameraJpegIsDecodedOffTheFrameThenFramedInTheCropPanel) {
    TileEditorCropPanel* crop = view.photoImport->crop.get();
    // Returns before the picture is ready, so the frame drawn next catches the crop panel in its
    // working state.
    view.photoImport->LoadAndCrop(std::string(KEYFALL_TEST_DATA) + "/pictures/photo-4624x3472.jpg");
    DrawFrames(1);
    EXPECT_TRUE(crop->isWorking()) << "the crop step says the picture is on its way";
    EXPECT_EQ(crop->working->shownText(), "Opening the picture…");
    Save("editor_crop_opening");
    // Waiting here removes the dependence on decoding speed; the two frames after it let the panel
    // take over the finished picture.
    view.photoImport->WaitForPicture();
    DrawFrames(2);
    ASSERT_TRUE(crop->isOpen());
    ASSERT_TRUE(crop->frame());
    EXPECT_EQ(crop->frame()->imageWidth(), 1024) << "4624 × 3472 shrunk under 1024 a side";
    EXPECT_EQ(crop->frame()->imageHeight(), 768);
    EXPECT_EQ(crop->frame()->frame(), (Rect{256, 0, 512, 768}));
    Save("editor_crop_jpeg");
    crop->Confirm();
    EXPECT_FALSE(crop->isOpen());
    EXPECT_EQ(view.editor->canvas().undoStack().size(), 1u);
    // The photo's sky is blue at the top and its hills green at the bottom.
    const Color top = view.editor->GetTexture()->GetPixel(8, 23);
    const Color bottom = view.editor->GetTexture()->GetPixel(2, 0);
    EXPECT_GT(top.b, top.r);
    EXPECT_GT(bottom.g, bottom.r);
    EXPECT_GT(bottom.g, bottom.b);
}
