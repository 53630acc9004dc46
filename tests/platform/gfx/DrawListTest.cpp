/*
 * Tests a recorded list of draw calls that can be hashed, measured and replayed into another
 * renderer. Equal drawing must hash alike, while a changed colour, position or texture must show.
 * The Capture renderer takes a replay and keeps what arrives.
 */
#include <gtest/gtest.h>

#include "platform/gfx/DrawList.h"

namespace {
// What a replay sends on: draw positions and clips.
class Capture : public NullRenderer {
public:
    void DrawGeometry(const Texture2D* texture, std::span<const Vertex> vertices,
                      std::span<const int> indices) override {
        NullRenderer::DrawGeometry(texture, vertices, indices);
        // Needs at least one vertex. For a quad it is the corner at the rectangle's x and y, as
        // the replay test relies on.
        first.push_back(vertices[0].position);
    }
    void PushClip(const Rect& r) override {
        // PopClip is left to the base, so the base must see the pushes too or clipDepth() would
        // not balance.
        NullRenderer::PushClip(r);
        clips.push_back(r);
    }
    std::vector<Vector2> first;
    std::vector<Rect> clips;
};
}  // namespace

TEST(DrawListTest, EqualDrawingHashesAlikeAndAnyChangeShows) {
    auto texture = Texture2D::Create(4, 4);
    auto draw = [&](DrawList& list, Color color, float x) {
        list.Clear();
        list.DrawQuad(texture.get(), Rect(x, 10, 20, 20), color);
        list.PushClip(Rect(0, 0, 50, 50));
        list.DrawQuad(nullptr, Rect(5, 5, 100, 10), Color::white());
        list.PopClip();
        return list.hash();
    };
    DrawList list(200, 100);
    const uint64_t base = draw(list, Color::white(), 0);
    EXPECT_EQ(draw(list, Color::white(), 0), base);
    EXPECT_NE(draw(list, Color(1, 1, 1, 0.5f), 0), base) << "colour";
    EXPECT_NE(draw(list, Color::white(), 1), base) << "position";
    // The drawing stays the same; Apply alone has to change the hash.
    texture->Apply();
    EXPECT_NE(draw(list, Color::white(), 0), base) << "the texture's pixels";
}

TEST(DrawListTest, BoundsFollowClipsAndReplayMovesEverything) {
    DrawList list(200, 100);
    list.DrawQuad(nullptr, Rect(30, 20, 10, 10), Color::white());
    list.PushClip(Rect(0, 0, 50, 50));
    list.DrawQuad(nullptr, Rect(40, 40, 100, 5), Color::white());  // cut at x = 50
    list.PopClip();
    // The first quad spans 30 to 40 by 20 to 30, the clipped one 40 to 50 by 40 to 45; together
    // they reach from (30, 20) to (50, 45).
    const Rect b = list.bounds();
    EXPECT_FLOAT_EQ(b.xMin(), 30);
    EXPECT_FLOAT_EQ(b.yMin(), 20);
    EXPECT_FLOAT_EQ(b.xMax(), 50);
    EXPECT_FLOAT_EQ(b.yMax(), 45);

    Capture into;
    list.Replay(into, {-30, -20});
    ASSERT_EQ(into.first.size(), 2u);
    EXPECT_FLOAT_EQ(into.first[0].x, 0);
    EXPECT_FLOAT_EQ(into.first[0].y, 0);
    ASSERT_EQ(into.clips.size(), 1u);
    // The offset moves clips along with the drawing: 0 − 30 = −30.
    EXPECT_FLOAT_EQ(into.clips[0].x, -30);
    EXPECT_EQ(into.clipDepth(), 0);
}
