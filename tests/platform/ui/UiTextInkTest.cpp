#include <string>

#include "platform/core/Tween.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/GlyphStrip.h"
#include "platform/gfx/TextRenderer.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "tests/ui/UiTestHelpers.h"
#include "tests/support/PixelDifference.h"

namespace {
class UiTextInk : public UiRenderFixture {
protected:
    void SetUp() override {
        UiRenderFixture::SetUp();
        if (!Font::Available()) GTEST_SKIP() << "no font installed";
        TextRenderer::ClearCache();
        GlyphStrip::ClearAll();
    }
    Text* MakeText(const std::string& s, TextAnchor alignment = TextAnchor::MiddleCenter) {
        Canvas* canvas = MakeCanvas();
        Text* t = GameObject::Create("text", canvas->gameObject())->AddComponent<Text>();
        t->transform()->Place({0.5f, 0.5f}, {600, 100});
        t->text = s;
        t->fontSize = 48;
        t->alignment = alignment;
        t->horizontalOverflow = Text::WrapMode::Overflow;
        return t;
    }
    // The screen with one text drawn the way given, over black.
    std::shared_ptr<Texture2D> Draw(Text* t) {
        t->gameObject()->SetActive(true);
        DrawFrames(3);
        return Frame();
    }
};
}  // namespace

TEST_F(UiTextInk, ACountingNumberMakesNoNewTextures) {
    Text* score = MakeText("0", TextAnchor::MiddleRight);
    score->color = Color(1, 0.85f, 0.3f, 1);
    Shadow* shadow = score->gameObject()->AddComponent<Shadow>();
    shadow->effectDistance = {3, -3};
    DrawFrames(2);
    const size_t entries = TextRenderer::cacheSize(), renders = TextRenderer::renderCount();
    const size_t strips = GlyphStrip::stripCount();
    for (int value = 0; value < 3000; value += 37) {
        score->text = std::to_string(value * 1001);
        DrawFrames(1);
    }
    EXPECT_EQ(TextRenderer::cacheSize(), entries);
    EXPECT_EQ(TextRenderer::renderCount(), renders);
    EXPECT_EQ(GlyphStrip::stripCount(), strips);
    EXPECT_EQ(strips, 1u) << "the text and its shadow share one strip in two inks";
    // Right-aligned as the whole text would be: the text's extent ends at the rectangle's edge, and
    // the characters follow each other at their (fractional) advances, less than a pixel apart.
    const std::vector<UIVertex> mesh = score->BuildMesh(MeshContext{1});
    const size_t quads = mesh.size() / 6;
    ASSERT_EQ(quads, 2 * score->text.size());
    const Vector2 whole = TextRenderer::Measure(score->text, TextStyle{FontId::Korean, 48});
    const float right = score->transform()->rect().xMax();
    EXPECT_FLOAT_EQ(mesh[quads / 2 * 6].position.x, right - whole.x) << "the first character's left edge";
    EXPECT_NEAR(mesh[(quads - 1) * 6 + 1].position.x, right, 1.0f) << "the last character's right edge";
    for (size_t q = quads / 2 + 1; q < quads; ++q)
        EXPECT_NEAR(mesh[q * 6].position.x, mesh[(q - 1) * 6 + 1].position.x, 1.0f);
}

TEST_F(UiTextInk, NumbersFromTheStripLookLikeTheWholeText) {
    // The same number drawn once from the strip and once as a whole text (a space after it keeps
    // it off the strip and adds only empty pixels on its right), with a shadow.
    for (const char* number : {"1,234,567", "+80", "x25", "100%"}) {
        SCOPED_TRACE(number);
        Text* t = MakeText(number, TextAnchor::MiddleLeft);
        t->color = Color(0.9f, 0.95f, 1, 1);
        t->gameObject()->AddComponent<Shadow>()->effectDistance = {2, -2};
        const size_t renders = TextRenderer::renderCount();
        const auto fromStrip = Draw(t);
        EXPECT_EQ(TextRenderer::renderCount(), renders) << "nothing rendered as a whole text";
        t->text = std::string(number) + " ";
        const auto whole = Draw(t);
        EXPECT_GT(TextRenderer::renderCount(), renders);
        EXPECT_LE(MaxDifference(*fromStrip, *whole), 2);
        t->gameObject()->SetActive(false);
    }
}

TEST_F(UiTextInk, ColouredTextLooksAsTintedAndFadesWithoutNewTextures) {
    Text* t = MakeText("Deck the Halls");
    t->color = Color(0.8f, 0.75f, 1, 0.9f);
    t->gameObject()->AddComponent<Shadow>();
    const auto still = Draw(t);
    // Both quads are drawn in their colours: the mesh the renderer gets is white.
    const auto& mesh = t->BuildMesh(MeshContext{1});
    ASSERT_EQ(mesh.size(), 12u);
    for (const UIVertex& v : mesh) EXPECT_EQ(v.color, Color32(255, 255, 255, 255));
    EXPECT_NE(t->textureAt(0), t->textureAt(6)) << "the shadow has a texture of its own";
    // Fading, the colour moves every frame: the white text is tinted instead of a texture a frame.
    const size_t renders = TextRenderer::renderCount();
    Tween::Alpha(t, 0.1f, 0.5f);
    DrawFrames(25);
    EXPECT_LE(TextRenderer::renderCount(), renders + 1) << "one white texture for the whole fade";
    // Once the colour holds still it is drawn in again, and looks as it did.
    t->color.a = 0.9f;
    DrawFrames(5);
    EXPECT_LE(MaxDifference(*still, *Frame()), 2);
    for (const UIVertex& v : t->BuildMesh(MeshContext{1})) EXPECT_EQ(v.color, Color32(255, 255, 255, 255));
}
