/*
 * Builds the title and lobby views, draws them on a headless screen and checks where their parts
 * land, whether text really appears and whether buttons reach their actions. Each pass shuts the
 * runtime down, opens a screen of the wanted size, builds the view and draws it before anything is
 * measured. Rectangles are in screen pixels with y pointing up, which is also what taps take. The
 * pictures can be saved for viewing, but no check depends on them.
 */
#include <cstdlib>
#include <string>

#include "data/LocalizingStringManager.h"
#include "lobby/LobbySceneView.h"
#include "platform/gfx/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/ui/UiTestHelpers.h"
#include "ui/TitleSceneView.h"

namespace {
class UiViewsTest : public UiRenderFixture {
protected:
    void Save(const std::string& name) { SaveScreenshotIfAsked(backend->renderer(), name); }
    // Half a pixel of slack keeps rounding at the edges from failing a layout that touches the
    // border.
    static bool OnScreen(const Rect& r, int w, int h) {
        return r.xMin() >= -0.5f && r.yMin() >= -0.5f && r.xMax() <= w + 0.5f && r.yMax() <= h + 0.5f;
    }
    // Gives names such as keyfall_title_720x1280, used both for the failure trace and for the
    // saved picture, so the two are easy to match.
    static std::string Name(const char* what, const ScreenShape& s) {
        return std::string("keyfall_") + what + "_" + std::to_string(s.w) + "x" + std::to_string(s.h);
    }
};
}  // namespace

TEST_F(UiViewsTest, TitleLaysOutOnEveryScreenShape) {
    for (const ScreenShape& s : kScreenShapes) {
        SCOPED_TRACE(Name("title", s));
        // The objects of the last pass go before UseScreen replaces the backend, so no old view is
        // drawn on the new screen.
        Runtime::Get().Shutdown();
        UseScreen(s.w, s.h);
        GameObject* sceneRoot = GameObject::Create("Title");
        TitleSceneView view = BuildTitleView(sceneRoot);
        DrawFrames(100);
        ASSERT_TRUE(view.title);
        EXPECT_EQ(view.version->text, std::string("Version : ") + Application::version());
        const Rect logo = ScreenRect(view.logo.get());
        EXPECT_TRUE(OnScreen(logo, s.w, s.h));
        EXPECT_NEAR(logo.center().x, s.w / 2.0f, 1);
        // The logo keeps its proportions: the canvas scale is uniform.
        EXPECT_NEAR(logo.width / logo.height, 640.0f / 620.0f, 0.01f);
        const Rect tagline = ScreenRect(view.tagline->transform());
        const Rect title = ScreenRect(view.title->transform());
        // With y pointing up, the tagline's top edge must not be above the title's bottom edge,
        // give or take a pixel.
        EXPECT_LE(tagline.yMax(), title.yMin() + 1) << "the tagline sits under the name";
        const Rect version = ScreenRect(view.version->transform());
        EXPECT_TRUE(OnScreen(version, s.w, s.h));
        Save(Name("title", s));
    }
}

TEST_F(UiViewsTest, TitleTaglinesInKoreanAndJapaneseDrawAsGlyphs) {
    // Without a font no glyphs can be drawn, so the test is skipped and not failed.
    if (!Font::Available()) GTEST_SKIP() << "no font installed";
    const TitleViewOptions ko{"멜로디를 한 타일씩 연주하세요", FontId::Korean};
    const TitleViewOptions ja{"メロディーをタイルでひとつずつ", FontId::Japanese};
    for (const auto& [lang, options] : {std::pair{"ko", ko}, std::pair{"ja", ja}}) {
        SCOPED_TRACE(lang);
        Runtime::Get().Shutdown();
        UseScreen(720, 1280);
        TitleSceneView view = BuildTitleView(GameObject::Create("Title"), options);
        DrawFrames(2);
        const Rect r = ScreenRect(view.tagline->transform());
        auto f = Frame();
        int bright = 0;
        // Counts the bright pixels inside the tagline's own rectangle, judging brightness by the
        // green channel. A box whose text was not drawn would fall short of the count.
        for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x)
                bright += f->GetPixel32(x, y).g > 170;
        EXPECT_GT(bright, 800) << "the tagline's glyphs light up the line";
        Save(std::string("keyfall_title_") + lang);
    }
}

TEST_F(UiViewsTest, ShippedTaglinesStayOnOneLine) {
    if (!Font::Available()) GTEST_SKIP() << "no font installed";
    for (SystemLanguage language :
         {SystemLanguage::English, SystemLanguage::Korean, SystemLanguage::Japanese}) {
        SCOPED_TRACE(static_cast<int>(language));
        Runtime::Get().Shutdown();
        UseScreen(720, 1280);
        // Made anew after the shutdown, which takes the singletons with it.
        LocalizingStringManager* texts = LocalizingStringManager::Instance();
        texts->SetLanguage(language);
        // Text and font both come from the language just set, so each language is measured with
        // the font it is shown in.
        TitleSceneView view = BuildTitleView(
            GameObject::Create("Title"),
            {.tagline = texts->GetLangValue("Title_Tagline"), .taglineFont = texts->GetFont()});
        DrawFrames(2);
        Text* tagline = view.tagline.get();
        ASSERT_TRUE(tagline);
        // Read before the font size is changed below, so it is the width the text was laid out in.
        const float boxWidth = tagline->transform()->rect().width;
        // Measured unwrapped at the size it was drawn with: it fits the box's width on one line.
        tagline->fontSize = tagline->appliedFontSize();
        // The applied size counts here because it is the one the text was drawn with. At that size
        // the full unwrapped text must be no wider than the box.
        EXPECT_LE(tagline->preferredWidth(), boxWidth) << tagline->text;
    }
}

TEST_F(UiViewsTest, LobbyLaysOutAndItsButtonsCallTheirActions) {
    for (const ScreenShape& s : kScreenShapes) {
        SCOPED_TRACE(Name("lobby", s));
        Runtime::Get().Shutdown();
        UseScreen(s.w, s.h);
        // The actions hold references to these counters, which are made anew in each pass, so the
        // expected totals are the same for every shape.
        int tiles = 0, customize = 0, spin = 0;
        LobbyViewActions actions;
        actions.onTileSelect = [&] { ++tiles; };
        actions.onCustomize = [&] { ++customize; };
        actions.onSpin = [&] { ++spin; };
        LobbySceneView view = BuildLobbyView(GameObject::Create("Lobby"), actions);
        DrawFrames(2);
        const Rect top = ScreenRect(view.topBar.get());
        const Rect list = ScreenRect(view.songListArea.get());
        const Rect spinRect = ScreenRect(view.spinButton->transform());
        EXPECT_TRUE(OnScreen(top, s.w, s.h));
        EXPECT_TRUE(OnScreen(spinRect, s.w, s.h));
        // The bar's lower edge is at or above the list's upper edge, since y points up.
        EXPECT_GE(top.yMin(), list.yMax()) << "the list ends below the top bar";
        EXPECT_LE(spinRect.yMax(), list.yMin() + 1) << "and above the buttons";
        EXPECT_GT(list.height, s.h * 0.5f) << "the list gets most of the screen";
        Save(Name("lobby", s));

        // The centre is taken from the drawn layout, so the tap finds the button on any screen
        // shape.
        Tap(ScreenRect(view.tileSelectButton->transform()).center());
        Tap(ScreenRect(view.customizeButton->transform()).center());
        Tap(spinRect.center());
        // The second tap shows that the button still works after the first and calls its action
        // once for each tap.
        Tap(spinRect.center());
        EXPECT_EQ(tiles, 1);
        EXPECT_EQ(customize, 1);
        EXPECT_EQ(spin, 2);
        Tap(list.center());
        // The sum is still 1 + 1 + 2 = 4, so the tap on the list called none of the three actions.
        EXPECT_EQ(tiles + customize + spin, 4) << "the list area is not a button";
    }
}
