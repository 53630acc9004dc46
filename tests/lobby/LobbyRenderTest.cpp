/*
 * Builds the whole lobby on a headless software screen and checks from rectangles and pixels that
 * its rows, readouts and titles fit. For each screen shape a test calls UseScreen, sets up player
 * data or texts, builds the lobby and then draws frames before it measures. UseScreen starts the
 * world anew, so whatever is set before it is lost and pointers from an earlier pass must not be
 * used. Save hands the finished picture on under a name made from the screen size or the language.
 */
#include <cstdlib>
#include <string>

#include "platform/gfx/Font.h"
#include "platform/gfx/Texture2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/lobby/LobbyFixture.h"
#include "ui/JewelMainUI.h"
#include "ui/UserLevelMainUI.h"
#include "ui/UserLevelSlider.h"

namespace {
class LobbyRenderTest : public LobbyFixture {
protected:
    void Save(const std::string& name) { SaveScreenshotIfAsked(backend->renderer(), name); }
    // Allows half a pixel on each side, so edges that differ only by rounding still count as
    // inside.
    static bool Inside(const Rect& inner, const Rect& outer) {
        return inner.xMin() >= outer.xMin() - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
               inner.yMin() >= outer.yMin() - 0.5f && inner.yMax() <= outer.yMax() + 0.5f;
    }
    // Pixels in the rectangle brighter than a glyph's body; the dark plates and the background are not.
    int BrightPixels(const Rect& r) {
        // Reads back the last drawn frame, so DrawFrames has to run before this.
        auto frame = backend->renderer().ReadPixels();
        int bright = 0;
        for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
                const Color32 p = frame->GetPixel32(x, y);
                // Adds 1 only if all three channels are above 200, so a strong colour such as
                // (255, 255, 0) does not count, while near-white text does.
                bright += p.r > 200 && p.g > 200 && p.b > 200;
            }
        return bright;
    }
};
}  // namespace

TEST_F(LobbyRenderTest, RowsAndReadoutsFitEveryScreenShape) {
    for (const ScreenShape& s : kScreenShapes) {
        const std::string name = "keyfall_lobby_songs_" + std::to_string(s.w) + "x" + std::to_string(s.h);
        SCOPED_TRACE(name);
        UseScreen(s.w, s.h);
        // Level 2 needs 20 + 10 * 2 = 40 EXP in the fixture's table. The scores and tiers are also
        // set before BuildLobby, so the rows are filled with them.
        player->userData.levelData.userLevel = 2;
        player->userData.levelData.userExp = 20;
        player->ChangeBestScore(ModeType::Slow, 0, 1234);
        player->ChangeBestTier(0, 5);
        player->ChangeBestTier(5, 2);
        BuildLobby();
        SceneClass::ShowDisplays();
        Tap(ScreenRect(Button(0)->listenButton->transform()).center());  // the preview look
        // Drawn, not just stepped, because Save needs a finished picture that shows the tapped
        // row.
        DrawFrames(3);
        const Rect area = ScreenRect(view.songListArea.get());
        // Covers the live rows only; the end of the list is looked at after the scroll below.
        for (const Ref<DynamicScrollItemBase>& item : list->items) {
            const auto* row = dynamic_cast<const LobbySongButton*>(item.get());
            ASSERT_NE(row, nullptr);
            const Rect r = ScreenRect(row->transform());
            EXPECT_GE(r.xMin(), area.xMin());
            EXPECT_LE(r.xMax(), area.xMax());
            EXPECT_TRUE(Inside(ScreenRect(row->textSongName->transform()), r));
            // A row shows either its play button or its lock info at the right, so the one in use
            // is measured.
            const RectTransform* action = row->playButton->gameObject()->activeSelf()
                                              ? row->playButton->transform()
                                              : row->lockInfoUI->transform();
            EXPECT_TRUE(Inside(ScreenRect(action), r));
            EXPECT_LE(ScreenRect(row->textSongName->transform()).xMax(),
                      ScreenRect(row->toogleFavorite->transform()).xMin())
                << "the name ends before the favourite toggle";
            // Together with the check before it this fixes the order from left to right: name,
            // favourite toggle, action.
            EXPECT_LE(ScreenRect(row->toogleFavorite->transform()).xMax(), ScreenRect(action).xMin());
        }
        const UserLevelMainUI* level = UserLevelMainUI::Instance();
        EXPECT_TRUE(Inside(ScreenRect(level->levelPlate.get()), ScreenRect(view.levelSlot.get())));
        EXPECT_TRUE(
            Inside(ScreenRect(JewelMainUI::Instance()->jewelPlate.get()), ScreenRect(view.jewelSlot.get())));
        // 20 of 40 EXP: the bar is half full.
        EXPECT_NEAR(level->slider->sliderExp->normalizedValue(), 0.5f, 1e-3f);
        Save(name);

        // Scrolled to the end: the last row and the coming-soon line are in view.
        list->MoveScrollByIndex(data->songs.Count(), false, 0, MoveScrollIndexType::Last);
        // The index just scrolled to is the song count, 8, one past the last song: it is the slot
        // of the extra element after the records.
        DrawFrames(3);
        ASSERT_TRUE(list->lastItemRT);
        const Rect footer = ScreenRect(list->lastItemRT.get());
        // Screen y grows upward, so this says that the bottom of the footer is not cut off by the
        // list area.
        EXPECT_GE(footer.yMin(), area.yMin() - 0.5f);
        Save(name + "_end");

        // The favourites tab with none marked says how to add some.
        Tap(ScreenRect(view.tabBar->gameObject()->Find("Lobby_Tab_Favorite")->transform()).center());
        DrawFrames(2);
        EXPECT_TRUE(Inside(ScreenRect(list->textScrollEmpty->transform()), area));
        EXPECT_FALSE(list->textScrollEmpty->text.empty());
        Save(name + "_favorites");
    }
}

// Checks both that the row uses the font of the current language and that the name really leaves
// bright pixels, since a right font pointer alone would not show that anything was drawn.
TEST_F(LobbyRenderTest, KoreanAndJapaneseSongNamesDrawAsGlyphs) {
    if (!Font::Available()) GTEST_SKIP() << "no font installed";
    struct Case {
        const char* lang;
        SystemLanguage language;
        const char* info;
    };
    const Case cases[] = {
        {"ko", SystemLanguage::Korean, "베토벤 - 환희의 송가"},
        {"ja", SystemLanguage::Japanese, "ベートーヴェン - 歓喜の歌"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        // Called for each language, so the second starts without the texts and rows of the first.
        UseScreen(720, 1280);
        texts->SetLanguage(c.language);
        texts->dicStringByKey["Song_Info_0"] = c.info;
        BuildLobby();
        DrawFrames(2);
        const LobbySongButton* row = Button(0);
        EXPECT_EQ(row->textSongName->font, texts->GetFont());
        const Rect nameRect = ScreenRect(row->textSongName->transform());
        EXPECT_GT(BrightPixels(nameRect), 400) << "the name's glyphs light up its line";
        Save(std::string("keyfall_lobby_songs_") + c.lang);
    }
}

// A title that is too long first shrinks to its smallest font size and only then loses its end to
// an ellipsis. The test accepts either result for each title, but demands the cut for the longest
// and the full text for the shortest.
TEST_F(LobbyRenderTest, LongTitlesStopShortOfTheFavouriteHeart) {
    if (!Font::Available()) GTEST_SKIP() << "no font installed";
    for (const ScreenShape& s : {ScreenShape{720, 1280}, ScreenShape{1080, 2340}}) {
        const std::string name =
            "keyfall_lobby_long_titles_" + std::to_string(s.w) + "x" + std::to_string(s.h);
        SCOPED_TRACE(name);
        UseScreen(s.w, s.h);
        texts->dicStringByKey["Song_Info_0"] = "Grieg - In the Hall of the Mountain King";
        texts->dicStringByKey["Song_Info_1"] = "Traditional - Twinkle Twinkle Little Star";
        texts->dicStringByKey["Song_Info_2"] = "Dvořák - Humoresque";
        BuildLobby();
        DrawFrames(3);
        for (int id : {0, 1, 2}) {
            SCOPED_TRACE(id);
            const LobbySongButton* row = Button(id);
            ASSERT_NE(row, nullptr);
            const Text* title = row->textSongName.get();
            // The texture holds the text as drawn, so its width shows how far the glyphs reach,
            // which the rectangle of the text does not.
            const Texture2D* drawn = title->mainTexture();
            ASSERT_NE(drawn, nullptr);
            // The drawn title, from its left edge, ends before the heart begins.
            const Rect place = ScreenRect(title->transform());
            EXPECT_LE(place.xMin() + static_cast<float>(drawn->width()),
                      ScreenRect(row->toogleFavorite->transform()).xMin() + 0.5f);
            const std::string& shown = title->shownText();
            // A difference between the two strings means the title was cut; the checks inside
            // apply to that case only.
            if (shown != title->text) {
                EXPECT_EQ(title->appliedFontSize(), title->resizeTextMinSize)
                    << "shrunk as far as it goes first";
                // The ellipsis takes three bytes in UTF-8, so four is the least that leaves some
                // of the title in front of it. It also keeps the subtractions below from wrapping.
                ASSERT_GE(shown.size(), 4u);
                EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026");
                // A search held to position 0 asks whether the title starts with the shown part:
                // "In the Hall" plus the ellipsis is 14 bytes, and the first 11 must open the full
                // title.
                EXPECT_EQ(title->text.rfind(shown.substr(0, shown.size() - 3), 0), 0u) << shown;
            }
        }
        EXPECT_NE(Button(0)->textSongName->shownText(), Button(0)->textSongName->text)
            << "the longest title is cut with an ellipsis";
        // The row leaves out the composer: of "Dvořák - Humoresque" only the part after the dash
        // is its title.
        EXPECT_EQ(Button(2)->textSongName->shownText(), "Humoresque") << "a short one is whole";
        Save(name);
    }
}
