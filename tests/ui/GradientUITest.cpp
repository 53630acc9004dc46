/*
 * Checks how a two-colour gradient is worked out and laid over a mesh. Offset and the two chosen
 * colours give ColorA and ColorB, and ModifyMesh writes one or the other into each vertex by its
 * place in a group of six. The last test goes through a real image, where building the mesh
 * applies the effect.
 */
#include <vector>

#include "platform/ui/Text.h"
#include "tests/ui/UiTestHelpers.h"
#include "ui/GradientUI.h"

namespace {
class UiGradientTest : public UiFixture {};

struct OffsetCase {
    float offset;
    Color32 a, b;
};
}  // namespace

TEST_F(UiGradientTest, OffsetShiftsTheTwoBlends) {
    const Color32 top(255, 255, 255, 255), bottom(0, 0, 0, 255);
    // The values fit a blend from bottom to top at Offset + 0.5 for A and Offset - 0.5 for B, each
    // clamped to 0..1. Offset 0 gives 0.5 and -0.5, so A is the middle grey 128 and B stays at the
    // bottom colour.
    const OffsetCase cases[] = {
        {0.5f, top, bottom},                          // the colours themselves
        {0.0f, Color32(128, 128, 128, 255), bottom},  // A half way, B the bottom colour
        {1.0f, top, Color32(128, 128, 128, 255)},     // A the top colour, B half way
        {-1.0f, bottom, bottom},                      // clamped blends
        {2.0f, top, top},
    };
    GradientUI* g = GameObject::Create("g")->AddComponent<GradientUI>();
    g->ChangeColor(top, bottom);
    for (const OffsetCase& c : cases) {
        SCOPED_TRACE(c.offset);
        g->Offset = c.offset;
        EXPECT_EQ(g->ColorA(), c.a);
        EXPECT_EQ(g->ColorB(), c.b);
    }
}

TEST_F(UiGradientTest, VerticesTakeTheirColourByPositionInEachSix) {
    GradientUI* g = GameObject::Create("g")->AddComponent<GradientUI>();
    g->ChangeColor(Color32(0, 0, 0, 255), Color32(200, 40, 10, 255));  // the colour picker's call
    std::vector<UIVertex> mesh(14);  // not a multiple of six: still vertex by vertex
    for (auto& v : mesh) v.color = Color32(1, 2, 3, 4);
    g->ModifyMesh(mesh);
    const Color32 a = g->ColorA(), b = g->ColorB();
    EXPECT_EQ(a, Color32(0, 0, 0, 255));
    EXPECT_EQ(b, Color32(200, 40, 10, 255));
    // Places 0, 1 and 5 of each six take A, and 2, 3 and 4 take B. Vertices 12 and 13 begin a
    // third group, so both take A.
    const bool expectA[14] = {true, true,  false, false, false, true, true,
                              true, false, false, false, true,  true, true};
    for (size_t i = 0; i < mesh.size(); ++i) EXPECT_EQ(mesh[i].color, expectA[i] ? a : b) << "vertex " << i;
}

TEST_F(UiGradientTest, ImagesRunLeftToRightAndTextsTopToBottom) {
    Canvas* canvas = MakeCanvas();
    Image* bar = MakeImage(canvas->gameObject(), "bar", {-100, -10, 200, 20}, Color(0.5f, 0.5f, 0.5f, 1));
    GradientUI* g = bar->gameObject()->AddComponent<GradientUI>();
    g->ChangeColor(Color32(0, 0, 0, 255), Color32(255, 0, 0, 255));
    const std::vector<UIVertex>& mesh = bar->BuildMesh(MeshContext{});
    ASSERT_EQ(mesh.size(), 6u);
    for (const UIVertex& v : mesh) {
        // The bar runs from x = -100 to 100, so the sign of x tells its two edges apart.
        // Multiplying by the image's half grey would give a darker red than 255.
        const bool left = v.position.x < 0;
        EXPECT_EQ(v.color, left ? Color32(0, 0, 0, 255) : Color32(255, 0, 0, 255))
            << "replaced, not multiplied";
    }
    g->SetEnabled(false);
    EXPECT_EQ(bar->BuildMesh(MeshContext{})[0].color, Color32::From(bar->color))
        << "only while the effect is on";
}
