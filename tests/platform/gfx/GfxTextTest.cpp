/*
 * Draws short strings with TextRenderer and judges the results by measured sizes and pixel counts,
 * not by stored pictures. InkCount and FirstInkColumn reduce a texture to one number, so the
 * checks do not depend on exact glyph shapes. The renderer keeps its cache and draw counter in
 * static state shared by the whole process, which is why the GfxText fixture empties the cache and
 * sets its capacity before each test. The placement test at the end is pure arithmetic on
 * rectangles and runs without that fixture.
 */
#include <gtest/gtest.h>

#include "platform/gfx/Font.h"
#include "platform/gfx/TextRenderer.h"

namespace {
// Pixels with any glyph coverage.
int InkCount(const Texture2D& t) {
    int n = 0;
    for (const auto& p : t.GetPixels32()) n += p.a > 0;
    return n;
}

// The leftmost column that holds ink in the given rows.
int FirstInkColumn(const Texture2D& t, int yFrom, int yTo) {
    // Columns form the outer loop, so the first hit is the leftmost one in the whole band. The
    // alpha limit of 64 passes over faint smoothed edges, which InkCount does count. yTo is
    // exclusive, and -1 means the band holds no such pixel.
    for (int x = 0; x < t.width(); ++x)
        for (int y = yFrom; y < yTo; ++y)
            if (t.GetPixel32(x, y).a > 64) return x;
    return -1;
}

TextStyle Style(FontId font, int size = 32) {
    TextStyle s;
    s.font = font;
    s.fontSize = size;
    return s;
}

class GfxText : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes the test framework skip the test body, so a machine
        // without the fonts gets this message instead of a null texture later.
        ASSERT_TRUE(Font::Available()) << "Noto Sans CJK (fonts-noto-cjk) is needed";
        // Textures left by an earlier test would count as hits, and the cache test lowers the
        // capacity to 2, so both are set afresh.
        TextRenderer::ClearCache();
        TextRenderer::SetCacheCapacity(512);
    }
};
}  // namespace

TEST_F(GfxText, FacesComeFromTheCjkCollection) {
    EXPECT_NE(Font::FilePath(FontId::Japanese, false).find("NotoSansCJK"), std::string::npos);
    EXPECT_NE(Font::FilePath(FontId::Korean, false).find("NotoSansCJK"), std::string::npos);
    EXPECT_GT(Font::LineHeight(FontId::Korean, 32), 32);
}

TEST_F(GfxText, EveryScriptHasRealGlyphsInBothFaces) {
    for (FontId font : {FontId::Japanese, FontId::Korean}) {
        SCOPED_TRACE(static_cast<int>(font));
        for (char32_t cp : {U'A', U'z', U'안', U'요', U'こ', U'ア', U'漢'})
            EXPECT_TRUE(Font::HasGlyph(font, cp));
        EXPECT_FALSE(Font::HasGlyph(font, U'\U0001F9FF'));  // outside the collection
    }
}

TEST_F(GfxText, RendersInkForEnglishKoreanAndJapanese) {
    struct Case {
        const char* text;
        FontId font;
    };
    for (const Case& c :
         {Case{"Hello", FontId::Korean}, Case{"안녕하세요", FontId::Korean},
          Case{"こんにちは", FontId::Japanese}, Case{"안녕 こんにちは Hi", FontId::Japanese}}) {
        SCOPED_TRACE(c.text);
        const auto t = TextRenderer::Render(c.text, Style(c.font));
        ASSERT_TRUE(t);
        EXPECT_GT(t->width(), 40);
        EXPECT_GE(t->height(), 32);
        // Asks for more than two inked pixels per column on average: a texture 80 wide needs over
        // 160. A blank picture or a one-pixel line would fail.
        EXPECT_GT(InkCount(*t), t->width() * 2);
        EXPECT_EQ(t->GetPixel32(0, 0).r, 255);  // glyphs are white, tinted when drawn
    }
}

TEST_F(GfxText, DifferentHangulDrawsDifferentShapes) {
    // Missing-glyph boxes would make both strings identical pictures.
    const auto a = TextRenderer::Render("안녕", Style(FontId::Korean));
    const auto b = TextRenderer::Render("가나", Style(FontId::Korean));
    ASSERT_TRUE(a && b);
    // Different sizes already prove different pictures, so the pixels are compared only when the
    // sizes agree.
    if (a->width() == b->width() && a->height() == b->height()) {
        EXPECT_NE(a->GetPixels32(), b->GetPixels32());
    }
    EXPECT_NE(InkCount(*a), InkCount(*b));
}

TEST_F(GfxText, WrapsToTheWidthAtSpacesAndBetweenKana) {
    for (const char* text : {"The quick brown fox jumps over the lazy dog", "こんにちはこんにちはこんにちは",
                             "안녕하세요 반갑습니다 안녕하세요 반갑습니다"}) {
        SCOPED_TRACE(text);
        TextStyle s = Style(FontId::Japanese, 24);
        // Measured before wrapWidth is set, to give the width and height of the text on a single
        // line.
        const Vector2 line = TextRenderer::Measure(text, s);
        s.wrapWidth = 200;
        const Vector2 wrapped = TextRenderer::Measure(text, s);
        // The text must be too wide to begin with, or the wrapped checks below would prove
        // nothing.
        EXPECT_GT(line.x, 200);
        EXPECT_LE(wrapped.x, 200);
        EXPECT_GE(wrapped.y, 2 * line.y);
        const auto t = TextRenderer::Render(text, s);
        ASSERT_TRUE(t);
        // Render and Measure have to agree exactly, so that a layout made from Measure fits the
        // texture drawn later.
        EXPECT_EQ(t->width(), wrapped.x);
        EXPECT_EQ(t->height(), wrapped.y);
    }
}

TEST_F(GfxText, OverlongWordBreaksBetweenLetters) {
    TextStyle s = Style(FontId::Korean, 20);
    s.wrapWidth = 60;
    const Vector2 size = TextRenderer::Measure("abcdefghijklmnopqrstuvwxyz", s);
    EXPECT_LE(size.x, 60);
    // The 1 taken off lets exactly three lines pass: with a line height of 30 the limit is 89, and
    // three lines give 90.
    EXPECT_GT(size.y, 3 * Font::LineHeight(FontId::Korean, 20) - 1);
}

TEST_F(GfxText, NewlinesAndLineSpacingSetTheHeight) {
    TextStyle s = Style(FontId::Korean, 20);
    const float one = TextRenderer::Measure("A", s).y;
    const float three = TextRenderer::Measure("A\nB\nC", s).y;
    const int skip = Font::LineHeight(FontId::Korean, 20);
    // Three lines have two steps between them. The first line counts with its own measured height,
    // which need not equal the line height.
    EXPECT_FLOAT_EQ(three, one + 2 * skip);
    s.lineSpacing = 2;
    // The spacing factor stretches only the steps between lines: two steps of twice the line
    // height make four, and the first line stays as it was.
    EXPECT_FLOAT_EQ(TextRenderer::Measure("A\nB\nC", s).y, one + 4 * skip);
}

TEST_F(GfxText, LinesAlignInsideTheTexture) {
    TextStyle s = Style(FontId::Korean, 24);
    const char* text = "Wide line here\nab";
    const int skip = Font::LineHeight(FontId::Korean, 24);
    int firstInk[3];
    for (int column = 0; column < 3; ++column) {
        // Relies on the first three TextAnchor values being left, centre and right, in that order.
        s.alignment = static_cast<TextAnchor>(column);
        const auto t = TextRenderer::Render(text, s);
        ASSERT_TRUE(t);
        // The short second line sits in the bottom rows (y up).
        firstInk[column] = FirstInkColumn(*t, 0, t->height() - skip);
    }
    EXPECT_LT(firstInk[0], 10);
    EXPECT_GT(firstInk[1], firstInk[0] + 30);
    EXPECT_GT(firstInk[2], firstInk[1] + 30);
}

TEST_F(GfxText, BoldIsWider) {
    TextStyle s = Style(FontId::Korean, 32);
    const float regular = TextRenderer::Measure("Keyfall 건반", s).x;
    s.bold = true;
    EXPECT_GT(TextRenderer::Measure("Keyfall 건반", s).x, regular);
    EXPECT_TRUE(TextRenderer::Render("Keyfall 건반", s));
}

TEST_F(GfxText, CacheReturnsTheSameTextureAndDropsTheLeastRecentlyUsed) {
    const TextStyle s = Style(FontId::Korean, 18);
    const auto a = TextRenderer::Render("alpha", s);
    // Taken after the first draw, so a cache hit must leave the counter at this value.
    const size_t drawn = TextRenderer::renderCount();
    EXPECT_EQ(TextRenderer::Render("alpha", s), a);
    EXPECT_EQ(TextRenderer::renderCount(), drawn);
    TextStyle other = s;
    other.fontSize = 19;
    EXPECT_NE(TextRenderer::Render("alpha", other), a);  // the style is part of the key

    // The trace below starts from an empty cache: x and y fill both places, using x again makes y
    // the oldest, and z then pushes y out.
    TextRenderer::ClearCache();
    TextRenderer::SetCacheCapacity(2);
    const auto x = TextRenderer::Render("x", s);
    TextRenderer::Render("y", s);
    TextRenderer::Render("x", s);  // x is now the most recent
    TextRenderer::Render("z", s);  // drops y
    EXPECT_EQ(TextRenderer::cacheSize(), 2u);
    const size_t before = TextRenderer::renderCount();
    // x has to be asked for before y. After z was drawn x is the older of the two entries, so
    // drawing y first would drop x and this check would fail.
    EXPECT_EQ(TextRenderer::Render("x", s), x);
    EXPECT_EQ(TextRenderer::renderCount(), before);
    TextRenderer::Render("y", s);
    EXPECT_EQ(TextRenderer::renderCount(), before + 1);
}

TEST_F(GfxText, EmptyAndMalformedText) {
    const TextStyle s = Style(FontId::Korean);
    EXPECT_EQ(TextRenderer::Render("", s), nullptr);
    EXPECT_EQ(TextRenderer::Measure("", s), Vector2());
    EXPECT_EQ(TextRenderer::Render("\n", s), nullptr);  // only empty lines: no ink, no texture
    // Stray continuation bytes and a cut-off sequence must not break layout.
    TextStyle wrap = s;
    // The narrow width makes the wrapping code look for break points among the broken bytes.
    wrap.wrapWidth = 50;
    const std::string bad = std::string("ab\x80\x80\x80\x80\x80\x80\x80\x80\x80 cd\xE3\x81", 17);
    // The results are ignored on purpose: the test passes when both calls return.
    TextRenderer::Measure(bad, wrap);
    TextRenderer::Render(bad, wrap);
    SUCCEED();
}

TEST(GfxTextPlacement, AnchorsPlaceTheTextInsideTheRect) {
    // The box spans x 100 to 400 and y 200 to 300 with y up. Right is 400 - 50 = 350, centre 100 +
    // (300 - 50) / 2 = 225, upper 300 - 20 = 280 and middle 200 + (100 - 20) / 2 = 240.
    const Rect box(100, 200, 300, 100);
    const Vector2 size(50, 20);
    struct Case {
        TextAnchor anchor;
        float x, y;
    };
    for (const Case& c : {Case{TextAnchor::UpperLeft, 100, 280}, Case{TextAnchor::UpperCenter, 225, 280},
                          Case{TextAnchor::MiddleRight, 350, 240}, Case{TextAnchor::MiddleCenter, 225, 240},
                          Case{TextAnchor::LowerLeft, 100, 200}, Case{TextAnchor::LowerRight, 350, 200}}) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        const Rect r = TextRenderer::PlaceInRect(size, box, c.anchor);
        EXPECT_FLOAT_EQ(r.x, c.x);
        EXPECT_FLOAT_EQ(r.y, c.y);
        EXPECT_EQ(r.size(), size);
    }
}
