#include <gtest/gtest.h>

#include <algorithm>

#include "platform/gfx/Font.h"
#include "platform/gfx/TextRenderer.h"
#include "platform/gfx/TextShaping.h"

namespace {
TextStyle Style(FontId font, int size = 48) {
    TextStyle s;
    s.font = font;
    s.fontSize = size;
    return s;
}

// The columns [first, last] that hold ink in the rows [yFrom, yTo) (rows counted from the bottom).
std::pair<int, int> InkColumns(const Texture2D& t, int yFrom, int yTo) {
    int first = -1, last = -1;
    for (int x = 0; x < t.width(); ++x)
        for (int y = std::max(0, yFrom); y < std::min(t.height(), yTo); ++y)
            if (t.GetPixel32(x, y).a > 96) {
                if (first < 0) first = x;
                last = x;
            }
    return {first, last};
}

// The highest row (from the bottom) that holds ink.
int TopInkRow(const Texture2D& t) {
    for (int y = t.height() - 1; y >= 0; --y)
        for (int x = 0; x < t.width(); ++x)
            if (t.GetPixel32(x, y).a > 96) return y;
    return -1;
}

class GfxTextShaping : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Font::Available()) << "Noto Sans CJK (fonts-noto-cjk) is needed";
        TextRenderer::ClearCache();
    }
};
}  // namespace

TEST_F(GfxTextShaping, TextIsComposedBeforeItIsLaidOut) {
    struct Case {
        const char* what;
        std::string decomposed, composed;
    };
    const Case cases[] = {
        {"Czech: r and a with their marks", "Dvor\u030Ca\u0301k", "Dvo\u0159\u00E1k"},
        {"marks in either order", "a\u0302\u0323 a\u0323\u0302", "\u1EAD \u1EAD"},
        {"Korean: conjoining jamo", "\u1112\u1161\u11AB\u1100\u116E\u11A8", "한국"},
        {"Japanese: voicing marks", "\u304B\u3099\u30CF\u309A", "がパ"},
        {"a mark with nothing to join stays", "e\u0301\u0301", "\u00E9\u0301"},
        {"plain text is untouched", "Twinkle Twinkle Little Star", "Twinkle Twinkle Little Star"},
        {"broken bytes pass through", std::string("a\xFF\xC3") + "e\u0301",
         std::string("a\xFF\xC3") + "\u00E9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TextShaping::Compose(c.decomposed), c.composed);
        EXPECT_EQ(TextShaping::Compose(c.composed), c.composed);
    }
    EXPECT_EQ(TextShaping::ClusterLength("e\u0301\u0301x", 0), 5u) << "a letter with its two marks";
    EXPECT_EQ(TextShaping::ClusterLength("ex", 0), 1u);
}

TEST_F(GfxTextShaping, DecomposedAndComposedTextsDrawAlike) {
    struct Case {
        const char* what;
        std::string decomposed, composed;
        FontId font;
    };
    const Case cases[] = {
        {"Dvořák", "Dvor\u030Ca\u0301k", "Dvo\u0159\u00E1k", FontId::Korean},
        {"Ångström", "A\u030Angstro\u0308m", "\u00C5ngstr\u00F6m", FontId::Korean},
        {"한국어", "\u1112\u1161\u11AB\u1100\u116E\u11A8\u110B\u1165", "한국어", FontId::Korean},
        {"がぎぐ", "\u304B\u3099\u304D\u3099\u304F\u3099", "がぎぐ", FontId::Japanese},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto a = TextRenderer::Render(c.decomposed, Style(c.font));
        auto b = TextRenderer::Render(c.composed, Style(c.font));
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->width(), b->width());
        EXPECT_EQ(a->GetPixels32(), b->GetPixels32());
    }
}

TEST_F(GfxTextShaping, AMarkSitsOverItsOwnLetter) {
    // "ř" has no glyph of its own in the game's faces and the faces place no marks: drawn from the
    // letter and a zero-width caron, the caron would land over the next letter.
    for (FontId font : {FontId::Korean, FontId::Japanese}) {
        SCOPED_TRACE(static_cast<int>(font));
        auto rAlone = TextRenderer::Render("\u0159", Style(font));
        auto rThenN = TextRenderer::Render("\u0159n", Style(font));
        auto n = TextRenderer::Render("n", Style(font));
        ASSERT_TRUE(rAlone && rThenN && n);
        // The caron: the ink above the tallest point of "n".
        const int above = TopInkRow(*n) + 2;
        const auto [first, last] = InkColumns(*rAlone, above, rAlone->height());
        ASSERT_GE(first, 0) << "the caron is drawn";
        const auto letters = InkColumns(*rAlone, 0, above);
        EXPECT_GE(first, letters.first - 2);
        EXPECT_LE(last, letters.second + 6) << "over the r, not beside it";
        // Followed by "n", nothing is drawn above the n.
        const int nStart = rThenN->width() - n->width();
        const auto overN = InkColumns(*rThenN, above, rThenN->height());
        EXPECT_LT(overN.second, nStart + 4);
        // Korean and Japanese lines keep their own face around it.
        auto mixed = TextRenderer::Render("Dvořák 한국 かな", Style(font));
        ASSERT_TRUE(mixed);
        EXPECT_GT(mixed->width(), TextRenderer::Render("Dvořák", Style(font))->width());
    }
}

TEST_F(GfxTextShaping, WrappingNeverSeparatesALetterFromItsMarks) {
    TextStyle style = Style(FontId::Korean, 32);
    style.wrapWidth = 1;  // every piece on its own line
    const Vector2 size = TextRenderer::Measure("e\u0301\u0301e\u0301\u0301", style);
    const Vector2 one = TextRenderer::Measure("e\u0301\u0301", Style(FontId::Korean, 32));
    EXPECT_NEAR(size.y, one.y + Font::LineHeight(FontId::Korean, 32), 2) << "two lines, one per letter";
}
