/*
 * Draws popups through a headless renderer at several screen sizes and checks where their parts
 * land. Each test picks a size with UseScreen, opens a popup through the manager or builds it on a
 * canvas, steps frames with DrawFrames until it has settled, and then compares screen rectangles.
 * The backend is replaced on every change of size, so its renderer has to be attached to the UI
 * system before drawing and detached before the backend goes. Screenshots are a by-product, and no
 * check depends on them.
 */
#include <memory>
#include <string>

#include "data/TileData.h"
#include "gameplay/PopupGameResult.h"
#include "platform/gfx/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/ui/PopupFixture.h"
#include "ui/JewelText.h"
#include "ui/PopupAsk.h"
#include "ui/PopupItemGet.h"
#include "ui/PopupLevelUp.h"
#include "ui/PopupNotice.h"
#include "ui/RewardInfoUI.h"
#include "ui/SpriteLink.h"

namespace {
// The popups drawn for real over a scene picture, on the phone, tall phone and tablet shapes.
class PopupRenderTest : public PopupFixture {
protected:
    // The old renderer is detached before its backend is destroyed, because the UI system was
    // given a bare pointer to it. A test may call this again with another size; the scene canvas
    // is made the first time and kept afterwards.
    void UseScreen(int w, int h) {
        UIRenderSystem::Get().SetRenderer(nullptr);
        backend.reset();
        backend = std::make_unique<HeadlessBackend>(BackendOptions{{w, h}});
        ASSERT_TRUE(backend->ok());
        UIRenderSystem::Get().SetRenderer(&backend->renderer());
        if (!sceneCanvas) {
            sceneCanvas = MakeCanvas("Scene");
            Image* bg = sceneCanvas->gameObject()->AddComponent<Image>();
            bg->sprite = SpriteLink::LoadUI("UI/lobby_bg");
        }
        // Canvases that are already enabled were set up under the previous size, so they are
        // refreshed for the new one before a popup opens.
        for (Canvas* c : Canvas::enabledCanvases()) c->Refresh();
    }
    void TearDown() override {
        // The renderer is detached first so that nothing in the base teardown draws through it;
        // the backend goes last, once that teardown is over.
        UIRenderSystem::Get().SetRenderer(nullptr);
        PopupFixture::TearDown();
        backend.reset();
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
    // Half a pixel of slack on each side absorbs rounding: with an outer left edge at 40, an inner
    // one at 39.5 still counts as inside and one at 39.4 does not.
    static bool Inside(const RectTransform* inner, const RectTransform* outer) {
        const Rect a = ScreenRect(inner), b = ScreenRect(outer);
        return a.xMin() >= b.xMin() - 0.5f && a.xMax() <= b.xMax() + 0.5f && a.yMin() >= b.yMin() - 0.5f &&
               a.yMax() <= b.yMax() + 0.5f;
    }
    // Every text and button of the popup lies on its panel, and the panel on the screen.
    void ExpectLaidOut(const Popup* popup) {
        // The popup must have an object named Panel, whose rectangle is the measure for the checks
        // below.
        const RectTransform* panel = popup->gameObject()->Find("Panel")->transform();
        const Rect p = ScreenRect(panel);
        EXPECT_GE(p.xMin(), 0);
        EXPECT_LE(p.xMax(), static_cast<float>(backend->width()));
        std::vector<Text*> texts;
        popup->gameObject()->GetComponentsInChildren(texts);
        for (const Text* t : texts) {
            // Texts named Cross, like the buttons named CloseButton further down, are exempt and
            // may stick out over the panel's edge.
            if (t->gameObject()->name() != "Cross") {
                EXPECT_TRUE(Inside(t->transform(), panel)) << t->text;
            }
        }
        std::vector<Button*> buttons;
        popup->gameObject()->GetComponentsInChildren(buttons);
        for (const Button* b : buttons) {
            if (b->gameObject()->name() != "CloseButton") {
                EXPECT_TRUE(Inside(b->transform(), panel));
            }
        }
    }
    void Save(const std::string& name, int w, int h) {
        SaveScreenshotIfAsked(backend->renderer(), name + "_" + std::to_string(w) + "x" + std::to_string(h));
    }

    std::unique_ptr<HeadlessBackend> backend;
    Canvas* sceneCanvas = nullptr;
};
}  // namespace

TEST_F(PopupRenderTest, QuestionAndNoticeAreLaidOutOnEveryScreen) {
    for (const ScreenShape& s : kScreenShapes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        UseScreen(s.w, s.h);
        scene->OnSceneShow();
        auto* ask = popups->Open<PopupAsk>(PopupType::PopupAsk);
        ask->SetAskSetting(PopupAsk::AskMessageType::Add_Custom_Tile_Slot, "200", nullptr, nullptr);
        DrawFrames(20);
        ExpectLaidOut(ask);
        Save("popup_ask", s.w, s.h);
        // Closed here so that the notice is not drawn on top of the question.
        popups->Close();

        auto* notice = popups->Open<PopupNotice>(PopupType::PopupNotice);
        notice->SetNoticeDesc(PopupNotice::NoticeMessageType::Ads_Not_Loaded);
        DrawFrames(20);
        ExpectLaidOut(notice);
        Save("popup_notice", s.w, s.h);
        popups->Close();
    }
}

TEST_F(PopupRenderTest, LevelUpShowsItsRewardsWithTheDisplaysRaised) {
    // Level 1 needs 20 + 10 × 1 = 30 EXP, so the gain of 30 below is just enough to reach level 2,
    // whose row carries these rewards.
    SetLevels({{2, {RewardData(RewardType::Jewel, 50), RewardData(RewardType::Exp, 20)}}});
    UseScreen(720, 1280);
    scene->OnSceneShow();
    player->GainEXP(30);
    auto* popup = dynamic_cast<PopupLevelUp*>(popups->GetCurrentPopup());
    ASSERT_NE(popup, nullptr);
    DrawFrames(30);  // opened, the jewels on their way
    ExpectLaidOut(popup);
    for (const Ref<RewardInfoUI>& icon : popup->rewardUIList)
        EXPECT_TRUE(Inside(icon->transform(), popup->rewardParent.get()));
    EXPECT_TRUE(JewelMainUI::Instance()->isPlayingAnimation);
    Save("popup_level_up", 720, 1280);
    DrawFrames(120);
    Save("popup_level_up_landed", 720, 1280);
    // The fixture starts the player with 100 jewels, so the reward of 50 makes 150 once the
    // display has finished counting.
    EXPECT_EQ(JewelMainUI::Instance()->jewelText->GetCurrentTextInt(), 150);
}

TEST_F(PopupRenderTest, ProfileAndItemGetAreLaidOut) {
    UseScreen(720, 1280);
    scene->OnSceneShow();
    Popup* profile = popups->Open(PopupType::PopupUserProfile);
    ASSERT_NE(profile, nullptr);
    DrawFrames(20);
    ExpectLaidOut(profile);
    Save("popup_user_profile", 720, 1280);
    popups->Close();

    TileData tile;
    tile.tileName = "Candy";
    auto* item = popups->Open<PopupItemGet>(PopupType::PopupItemGet);
    item->SetData(tile);
    DrawFrames(20);
    ExpectLaidOut(item);
    Save("popup_item_get", 720, 1280);
}

TEST_F(PopupRenderTest, TheResultTitleFitsBesideTheFavouriteHeart) {
    if (!Font::Available()) GTEST_SKIP() << "no font installed";
    for (const ScreenShape& s : {ScreenShape{720, 1280}, ScreenShape{1080, 2340}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        UseScreen(s.w, s.h);
        Canvas* canvas = MakeCanvas("PopupCanvas", 20);
        GameObject* root = PopupGameResult::Build(canvas->gameObject());
        auto* popup = root->GetComponent<PopupGameResult>();
        ASSERT_NE(popup, nullptr);
        for (const char* title : {"Twinkle Twinkle Little Star", "In the Hall of the Mountain King",
                                  "Dvořák: Humoresque No. 7 in G-flat major, Op. 101"}) {
            SCOPED_TRACE(title);
            popup->textSongName->text = title;
            // The title is written straight into the field, so the label has to be told to draw
            // itself again before its texture is measured.
            popup->textSongName->SetVerticesDirty();
            DrawFrames(2);
            const Text* name = popup->textSongName.get();
            const Texture2D* drawn = name->mainTexture();
            ASSERT_NE(drawn, nullptr);
            const Rect place = ScreenRect(name->transform());
            // The extent of the words is taken from the drawn texture, laid around the middle of
            // the rectangle, since the rectangle alone does not tell how wide they are. With a
            // rectangle from 100 to 500 and a texture 380 wide, the title spans 110 to 490 and
            // passes if the heart starts at 489.5 or later.
            const float centre = place.center().x, half = static_cast<float>(drawn->width()) / 2;
            EXPECT_LE(centre + half, ScreenRect(popup->favoriteToggle->transform()).xMin() + 0.5f);
            EXPECT_GE(centre - half, place.xMin() - 0.5f);
            Save(std::string("keyfall_result_title_") + std::to_string(name->shownText().size()), s.w, s.h);
        }
        // One more frame lets the destruction take effect before the next size builds its own
        // canvas.
        GameObject::Destroy(canvas->gameObject());
        DrawFrames(1);
    }
}
