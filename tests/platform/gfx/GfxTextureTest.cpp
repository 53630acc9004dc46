/*
 * Checks Texture2D on pictures of a few pixels whose expected colours can be worked out by hand.
 * Pixels are addressed with y = 0 at the bottom, while a PNG stores its top row first, so decoding
 * has to turn the rows over. Writes change the stored pixels at once, but the version number moves
 * only with Apply. Failed loads must report false or null and leave an existing texture as it was.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/gfx/Texture2D.h"

namespace {
std::vector<unsigned char> ReadFile(const std::string& path) {
    // Binary mode keeps the bytes unaltered. A file that cannot be opened gives an empty vector,
    // which then shows up as a failed decode in the test.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Gives neighbouring pixels different colours and alphas, so swapped rows, columns or channels
// show up. Pixel (4, 2) is (160, 120, 6, 133). The red value wraps from x = 7 on, beyond the sizes
// used here.
std::shared_ptr<Texture2D> Gradient(int w, int h) {
    auto t = Texture2D::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->SetPixel(x, y,
                        Color32(static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 60),
                                static_cast<uint8_t>(x + y), static_cast<uint8_t>(255 - x * 30 - y)));
    return t;
}
}  // namespace

TEST(GfxTexture, PngRoundTripKeepsEveryPixelAndAlpha) {
    const auto src = Gradient(5, 3);
    const auto bytes = src->EncodeToPNG();
    // Longer than the 8-byte PNG signature, which also makes reading bytes[1] valid.
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes[1], 'P');
    auto back = Texture2D::FromPNG(bytes);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width(), 5);
    ASSERT_EQ(back->height(), 3);
    EXPECT_EQ(back->GetPixels32(), src->GetPixels32());
}

TEST(GfxTexture, Rgb24EncodesOpaque) {
    auto t = Texture2D::Create(2, 2, TextureFormat::RGB24);
    t->SetPixel(0, 0, Color32(10, 20, 30, 0));
    // RGB24 keeps no alpha, so the 0 written above reads back as 255. Pixels never written are
    // opaque black for the same reason.
    EXPECT_EQ(t->GetPixel32(0, 0), Color32(10, 20, 30, 255));
    auto back = Texture2D::FromPNG(t->EncodeToPNG());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetPixel32(0, 0), Color32(10, 20, 30, 255));
    EXPECT_EQ(back->GetPixel32(1, 1), Color32(0, 0, 0, 255));
}

TEST(GfxTexture, DecodedImageHasBottomRowAtYZero) {
    // quadrants.png, top row: red, green, blue; bottom row: half-transparent white, black, clear.
    auto t = Texture2D::FromPNG(ReadFile(std::string(KEYFALL_TEST_DATA) + "/gfx/quadrants.png"));
    ASSERT_TRUE(t);
    ASSERT_EQ(t->width(), 3);
    ASSERT_EQ(t->height(), 2);
    // With a height of 2, the top row of the file is y = 1 and its bottom row is y = 0.
    EXPECT_EQ(t->GetPixel32(0, 1), Color32(255, 0, 0, 255));
    EXPECT_EQ(t->GetPixel32(2, 1), Color32(0, 0, 255, 255));
    EXPECT_EQ(t->GetPixel32(0, 0), Color32(255, 255, 255, 128));
    EXPECT_EQ(t->GetPixel32(2, 0), Color32(0, 0, 0, 0));
}

TEST(GfxTexture, UndecodableBytesLeaveTextureUnchanged) {
    auto t = Texture2D::Create(2, 2);
    t->SetPixel(1, 1, Color32(1, 2, 3, 4));
    // Begins like a PNG but departs from the signature at the fifth byte, so looking at the first
    // four bytes is not enough to refuse it.
    const std::vector<unsigned char> garbage = {0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5};
    EXPECT_FALSE(t->LoadImage(garbage));
    EXPECT_FALSE(t->LoadImage({}));
    EXPECT_EQ(t->width(), 2);
    EXPECT_EQ(t->GetPixel32(1, 1), Color32(1, 2, 3, 4));
    EXPECT_EQ(Texture2D::FromPNG(garbage), nullptr);
}

TEST(GfxTexture, OversizedPngHeaderIsRefused) {
    auto bytes = Texture2D::Create(2, 2)->EncodeToPNG();
    // The signature takes 8 bytes and the header chunk 25: length at 8, type at 12, 13 bytes of
    // data at 16 and checksum at 29. All the edits below fall inside these 33 bytes.
    ASSERT_GT(bytes.size(), 33u);
    // A valid IHDR announcing 100000 × 100000 pixels (40 GB decoded): refused before decoding.
    for (size_t at : {16u, 20u}) {
        // 0x000186A0 is 100000, written with the high byte first, as the width at byte 16 and the
        // height at byte 20.
        bytes[at] = 0;
        bytes[at + 1] = 0x01;
        bytes[at + 2] = 0x86;
        bytes[at + 3] = 0xA0;
    }
    // The checksum must be made valid again, or the file could be refused for a broken header and
    // the size limit would go untested.
    uint32_t crc = 0xFFFFFFFFu;  // over the chunk type and data, bytes 12..28
    for (size_t i = 12; i < 29; ++i) {
        crc ^= bytes[i];
        // The subtraction gives all ones when the low bit is set and zero otherwise, so the
        // polynomial is mixed in without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xFFFFFFFFu;
    for (int k = 0; k < 4; ++k) bytes[29 + k] = static_cast<unsigned char>(crc >> (24 - 8 * k));
    auto t = Texture2D::Create(1, 1);
    EXPECT_FALSE(t->LoadImage(bytes));
    EXPECT_EQ(t->width(), 1);
}

TEST(GfxTexture, PixelAccessClampsReadsAndIgnoresOutsideWrites) {
    auto t = Texture2D::Create(3, 2);
    EXPECT_EQ(t->GetPixel32(0, 0), Color32(0, 0, 0, 0));
    t->SetPixel(2, 1, Color(1, 0.5f, 0, 1));
    // 0.5 × 255 is 127.5, which is rounded up to 128. Reading it back as a float gives 128 / 255,
    // about 0.502, hence the tolerance further down.
    EXPECT_EQ(t->GetPixel32(2, 1), Color32(255, 128, 0, 255));
    // Both coordinates are clamped, so (9, 9) reads the last pixel, (2, 1).
    EXPECT_EQ(t->GetPixel32(9, 9), Color32(255, 128, 0, 255));
    t->SetPixel(-1, 0, Color32(9, 9, 9, 9));
    t->SetPixel(3, 0, Color32(9, 9, 9, 9));
    for (const auto& p : t->GetPixels32()) EXPECT_NE(p, Color32(9, 9, 9, 9));
    const Color c = t->GetPixel(2, 1);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_NEAR(c.g, 0.5f, 0.003f);
    // A row write keeps the part inside the texture: cut on the left, on the right, or wholly out.
    const std::vector<Color32> row = {Color32(1, 0, 0, 7), Color32(2, 0, 0, 7), Color32(3, 0, 0, 7),
                                      Color32(4, 0, 0, 7)};
    // The row starts at column -2, so its first two pixels are dropped, row[2] lands in column 0
    // and row[3] in column 1. Column 2 is not touched.
    t->SetPixelRow32(-2, 0, row);
    EXPECT_EQ(t->GetPixel32(0, 0), row[2]);
    EXPECT_EQ(t->GetPixel32(1, 0), row[3]);
    EXPECT_EQ(t->GetPixel32(2, 0), Color32(0, 0, 0, 0));
    t->SetPixelRow32(1, 1, row);
    EXPECT_EQ(t->GetPixel32(0, 1), Color32(0, 0, 0, 0));
    EXPECT_EQ(t->GetPixel32(2, 1), row[1]);
    const auto before = t->GetPixels32();
    // Three ways to miss entirely: a row above the top, four pixels ending at column -1, and a
    // start just past the right edge.
    t->SetPixelRow32(0, 2, row);
    t->SetPixelRow32(-4, 0, row);
    t->SetPixelRow32(3, 0, row);
    EXPECT_EQ(t->GetPixels32(), before);
    auto opaque = Texture2D::Create(2, 1, TextureFormat::RGB24);
    opaque->SetPixelRow32(0, 0, row);
    EXPECT_EQ(opaque->GetPixel32(1, 0), Color32(2, 0, 0, 255));
}

TEST(GfxTexture, ApplyChangesVersionAndSetPixelsChecksCount) {
    auto t = Texture2D::Create(2, 2);
    const auto v = t->version();
    t->SetPixel(0, 0, Color::white());
    EXPECT_EQ(t->version(), v);  // uploads wait for Apply
    t->Apply();
    EXPECT_GT(t->version(), v);
    // Three colours for four pixels are refused, since the count must equal width × height.
    EXPECT_FALSE(t->SetPixels(std::vector<Color>(3, Color::white())));
    ASSERT_TRUE(t->SetPixels(std::vector<Color>(4, Color(0, 0, 1, 1))));
    EXPECT_EQ(t->GetPixel32(1, 1), Color32(0, 0, 255, 255));
    EXPECT_EQ(t->GetPixels().size(), 4u);
}

TEST(GfxTexture, ScaledCopyPointAndBilinear) {
    auto t = Texture2D::Create(2, 1);
    t->SetPixel(0, 0, Color32(0, 0, 0, 255));
    t->SetPixel(1, 0, Color32(255, 255, 255, 255));

    // Unfiltered, the four pixel centres fall at 0.25, 0.75, 1.25 and 1.75 in source widths, which
    // pick source pixels 0, 0, 1 and 1.
    const auto point = t->ScaledCopy(4, 1, false);
    ASSERT_EQ(point->width(), 4);
    EXPECT_EQ(point->GetPixel32(0, 0).r, 0);
    EXPECT_EQ(point->GetPixel32(1, 0).r, 0);
    EXPECT_EQ(point->GetPixel32(2, 0).r, 255);
    EXPECT_EQ(point->GetPixel32(3, 0).r, 255);

    // Pixel centres map to source positions -0.25, 0.25, 0.75, 1.25 (clamped at the edges).
    const auto smooth = t->ScaledCopy(4, 1, true);
    EXPECT_EQ(smooth->GetPixel32(0, 0).r, 0);
    // A quarter of the way from 0 to 255 is 63.75, rounded to 64; three quarters is 191.25,
    // rounded to 191.
    EXPECT_EQ(smooth->GetPixel32(1, 0).r, 64);
    EXPECT_EQ(smooth->GetPixel32(2, 0).r, 191);
    EXPECT_EQ(smooth->GetPixel32(3, 0).r, 255);

    // Shrinking 4 × 4 to 2 × 2 averages each 2 × 2 block when filtered.
    auto big = Texture2D::Create(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) big->SetPixel(x, y, Color32((x + y) % 2 ? 200 : 100, 0, 0, 255));
    const auto half = big->ScaledCopy(2, 2, true);
    // Each block holds two pixels of 100 and two of 200, so the average is 150.
    EXPECT_EQ(half->GetPixel32(0, 0).r, 150);
    EXPECT_EQ(half->GetPixel32(1, 1).r, 150);
    EXPECT_EQ(big->ScaledCopy(2, 2, false)->GetPixel32(0, 0).r, 100);
}

TEST(GfxTexture, CopyIsIndependent) {
    auto t = Gradient(3, 3);
    t->filterMode = FilterMode::Point;
    auto c = t->Copy();
    EXPECT_EQ(c->GetPixels32(), t->GetPixels32());
    EXPECT_EQ(c->filterMode, FilterMode::Point);
    // Written to the copy only. Shared pixel storage would change the original too and fail the
    // next check.
    c->SetPixel(0, 0, Color32(1, 1, 1, 1));
    EXPECT_NE(t->GetPixel32(0, 0), Color32(1, 1, 1, 1));
}

TEST(GfxTexture, BilinearSampleFollowsWrapMode) {
    auto t = Texture2D::Create(2, 1);
    t->SetPixel(0, 0, Color32(0, 0, 0, 255));
    t->SetPixel(1, 0, Color32(255, 0, 0, 255));
    t->wrapMode = TextureWrapMode::Clamp;
    // u = 1 is source position 1 × 2 - 0.5 = 1.5. Clamped, both neighbours are the last pixel, so
    // the result is full red.
    EXPECT_NEAR(t->GetPixelBilinear(1.0f, 0.5f).r, 1.0f, 1e-4);
    t->wrapMode = TextureWrapMode::Repeat;
    // At u = 1 the sample sits between the last pixel and the first (wrapped) one.
    EXPECT_NEAR(t->GetPixelBilinear(1.0f, 0.5f).r, 0.5f, 1e-4);
    // 1.25 × 2 - 0.5 = 2 falls exactly on the centre of the wrapped first pixel, so no red is
    // mixed in.
    EXPECT_NEAR(t->GetPixelBilinear(1.25f, 0.5f).r, 0.0f, 1e-4);
}
