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
    static bool Inside(const Rect& inner, const Rect& outer) {
        return inner.xMin() >= outer.xMin() - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
               inner.yMin() >= outer.yMin() - 0.5f && inner.yMax() <= outer.yMax() + 0.5f;
    }
    // Pixels in the rectangle brighter than a glyph's body; the dark plates and the background are not.
    int BrightPixels(const Rect& r) {
        auto frame = backend->renderer().ReadPixels();
        int bright = 0;
        for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
                const Color32 p = frame->GetPixel32(x, y);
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
        player->userData.levelData.userLevel = 2;
        player->userData.levelData.userExp = 20;
        player->ChangeBestScore(ModeType::Slow, 0, 1234);
        player->ChangeBestTier(0, 5);
        player->ChangeBestTier(5, 2);
        BuildLobby();
        SceneClass::ShowDisplays();
        Tap(ScreenRect(Button(0)->listenButton->transform()).center());  // the preview look
        DrawFrames(3);
        const Rect area = ScreenRect(view.songListArea.get());
        for (const Ref<DynamicScrollItemBase>& item : list->items) {
            const auto* row = dynamic_cast<const LobbySongButton*>(item.get());
            ASSERT_NE(row, nullptr);
            const Rect r = ScreenRect(row->transform());
            EXPECT_GE(r.xMin(), area.xMin());
            EXPECT_LE(r.xMax(), area.xMax());
            EXPECT_TRUE(Inside(ScreenRect(row->textSongName->transform()), r));
            const RectTransform* action = row->playButton->gameObject()->activeSelf()
                                              ? row->playButton->transform()
                                              : row->lockInfoUI->transform();
            EXPECT_TRUE(Inside(ScreenRect(action), r));
            EXPECT_LE(ScreenRect(row->textSongName->transform()).xMax(),
                      ScreenRect(row->toogleFavorite->transform()).xMin())
                << "the name ends before the favourite toggle";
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
        DrawFrames(3);
        ASSERT_TRUE(list->lastItemRT);
        const Rect footer = ScreenRect(list->lastItemRT.get());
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
