/*
 * Loads sprites by path from the content root, checks their layout and how long the cache keeps
 * them, and cuts one out of a texture directly. The content root and the sprite cache are shared
 * by the tests, so the fixture points the root at the test data and empties the cache both before
 * and after each test. The test of large pictures writes its own PNG files and moves the root a
 * second time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/gfx/PngCodec.h"
#include "platform/gfx/Sprite.h"
#include "platform/storage/Resources.h"

namespace {
class GfxSprite : public ::testing::Test {
protected:
    void SetUp() override {
        saved = Resources::ContentRoot();
        Resources::SetContentRoot(KEYFALL_TEST_DATA);
        Sprite::ClearCache();
    }
    void TearDown() override {
        // Puts back the root found before SetUp, even when the test has since set another of its
        // own.
        Resources::SetContentRoot(saved);
        Sprite::ClearCache();
    }
    std::string saved;
};
}  // namespace

TEST_F(GfxSprite, LoadsPngFromContentWithItsLayout) {
    const auto sprite = Sprite::Load("gfx/quadrants");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->name, "quadrants");
    EXPECT_EQ(sprite->nativeSize(), Vector2(3, 2));
    EXPECT_EQ(sprite->rect(), Rect(0, 0, 3, 2));
    EXPECT_EQ(sprite->uvRect(), Rect(0, 0, 1, 1));
    EXPECT_EQ(sprite->pivot(), Vector2(0.5f, 0));
    EXPECT_EQ(sprite->border(), (SpriteBorder{1, 0, 1, 1}));
    ASSERT_TRUE(sprite->texture());
    EXPECT_EQ(sprite->texture()->filterMode, FilterMode::Point);
    EXPECT_EQ(sprite->texture()->GetPixel32(1, 1), Color32(0, 255, 0, 255));
    EXPECT_EQ(Sprite::Load("gfx/quadrants"), sprite);  // cached by path
    EXPECT_EQ(Sprite::Load("gfx/quadrants.png")->nativeSize(), Vector2(3, 2));
}

TEST_F(GfxSprite, LargePicturesStayCachedOnlyWhileShown) {
    const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "sprite_cache";
    std::filesystem::create_directories(root);
    for (const int side : {4, 512}) {
        const auto png =
            PngCodec::Encode(side, side, std::vector<Color32>(side * side, Color32(9, 8, 7, 255)), true);
        // The stream is a temporary that dies at the end of this statement, so the file is flushed
        // and closed before a sprite is loaded from it.
        std::ofstream(root / ("square" + std::to_string(side) + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    Resources::SetContentRoot(root.string());
    auto small = Sprite::Load("square4"), large = Sprite::Load("square512");
    ASSERT_TRUE(small && large);
    EXPECT_EQ(Sprite::Load("square512"), large) << "shared while shown";
    // Weak pointers keep nothing alive: after both resets below, a sprite that has not expired
    // must still be held by the cache.
    const std::weak_ptr<Sprite> smallSeen = small, largeSeen = large;
    small.reset();
    large.reset();
    EXPECT_FALSE(smallSeen.expired()) << "small sprites stay cached";
    EXPECT_TRUE(largeSeen.expired()) << "a background nobody shows is freed";
    const auto again = Sprite::Load("square512");
    ASSERT_TRUE(again) << "and read again when shown again";
    EXPECT_EQ(again->nativeSize(), Vector2(512, 512));
}

TEST_F(GfxSprite, MissingOrUnsafePathsGiveNone) {
    EXPECT_EQ(Sprite::Load("gfx/nothing_here"), nullptr);
    // Asked a second time, since the first failure must not leave behind anything that changes the
    // answer.
    EXPECT_EQ(Sprite::Load("gfx/nothing_here"), nullptr);
    EXPECT_EQ(Sprite::Load("../data/gfx/quadrants"), nullptr);
    EXPECT_EQ(Sprite::Load("gfx/quadrants.sprite.json"), nullptr);  // not an image
    EXPECT_EQ(Sprite::Load(""), nullptr);
}

TEST_F(GfxSprite, SubRectangleHasMatchingUv) {
    auto texture = Texture2D::Create(8, 4);
    const auto sprite = Sprite::Create(texture, Rect(2, 1, 4, 2));
    ASSERT_TRUE(sprite);
    // Offset and size over the 8 by 4 texture: 2/8, 1/4, 4/8 and 2/4.
    EXPECT_EQ(sprite->uvRect(), Rect(0.25f, 0.25f, 0.5f, 0.5f));
    EXPECT_EQ(sprite->nativeSize(), Vector2(4, 2));
    EXPECT_EQ(Sprite::Create(nullptr), nullptr);
}
