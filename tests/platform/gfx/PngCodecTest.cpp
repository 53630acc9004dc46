/*
 * Builds PNG files byte by byte, so that a test can plant one false size, length or checksum in a
 * file that is otherwise well formed, and checks what PngCodec::Decode makes of it. Png joins the
 * signature and the header, data and end chunks; Chunk frames each of them, with zlib supplying
 * compression and checksums. The last test instead feeds the codec's own encoder into its decoder.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <zlib.h>

#include <gtest/gtest.h>

#include "platform/gfx/PngCodec.h"

namespace {
using Bytes = std::vector<unsigned char>;

void Put32(Bytes& out, uint32_t v) {
    // PNG stores its numbers with the high byte first, so the top 8 bits go out first.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

// One chunk; `length` lets a test write a length field that lies about the data.
void Chunk(Bytes& out, const char* type, const Bytes& data, int64_t length = -1) {
    Put32(out, static_cast<uint32_t>(length < 0 ? data.size() : length));
    // The checksum covers the type and the data but not the length, so it stays valid when the
    // length field lies.
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    Put32(out, static_cast<uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

Bytes Header(uint32_t width, uint32_t height) {
    Bytes h;
    Put32(h, width);
    Put32(h, height);
    h.insert(h.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
    return h;
}

Bytes Compressed(const Bytes& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes out(size);
    // On input size is the room available; compress replaces it with the bytes really written, and
    // the resize below cuts off the rest.
    compress(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
    out.resize(size);
    return out;
}

// A PNG of `width` x `height` whose header may claim another size and whose data chunk may lie.
Bytes Png(uint32_t width, uint32_t height, uint32_t claimedWidth, uint32_t claimedHeight,
          int64_t idatLength = -1) {
    Bytes raw;
    for (uint32_t y = 0; y < height; ++y) {
        // Each row starts with a filter byte, 0 for unfiltered. A 4 x 3 picture thus has 3 × (1 +
        // 16) = 51 raw bytes.
        raw.push_back(0);
        for (uint32_t x = 0; x < width; ++x) raw.insert(raw.end(), {10, 20, 30, 255});
    }
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Chunk(png, "IHDR", Header(claimedWidth, claimedHeight));
    Chunk(png, "IDAT", Compressed(raw), idatLength);
    Chunk(png, "IEND", {});
    return png;
}
}  // namespace

TEST(GfxPngCodec, WellFormedPictureDecodes) {
    const auto image = PngCodec::Decode(Png(4, 3, 4, 3));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 4);
    EXPECT_EQ(image->height, 3);
    EXPECT_EQ(image->pixels.at(0), Color32(10, 20, 30, 255));
}

TEST(GfxPngCodec, HostileFilesAreRefusedBeforeTheyCostMemoryOrTime) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // The width begins at byte 16 and the height at byte 20, so cutting at 23 bytes leaves the
    // width whole and the height one byte short.
    Bytes truncatedHeader = Png(4, 4, 16384, 16384);
    truncatedHeader.resize(23);  // the 23-byte picture that once cost gigabytes
    Bytes badCrc = Png(4, 4, 4, 4);
    // Byte 30 lies in the header's checksum, bytes 29 to 32, so the header data itself stays
    // correct.
    badCrc[30] ^= 0xFF;
    Bytes cut = Png(4, 4, 4, 4);
    // The end chunk is 12 bytes long, so the cut also takes the data chunk's checksum and the last
    // 4 bytes of its data.
    cut.resize(cut.size() - 20);
    const std::vector<Case> cases = {
        {"empty", {}},
        {"not a PNG (JPEG signature)", {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F', 0}},
        {"23 bytes announcing 16384 x 16384", truncatedHeader},
        {"a side beyond the bound", Png(4, 4, 16385, 4)},
        // 4096 x 4096 RGBA needs 64 MiB decoded; a few hundred compressed bytes can never give that.
        {"a decoded size its data cannot hold", Png(4, 4, 4096, 4096)},
        {"a decoded size beyond the bound", Png(4, 4, 8192, 8192)},
        {"a data chunk claiming 2 GiB", Png(4, 4, 4, 4, 0x7FFFFFF0)},
        {"a data chunk shorter than its length", Png(4, 4, 4, 4, 4000)},
        {"a broken header checksum", badCrc},
        {"a file cut short", cut},
        {"zero width", Png(4, 4, 0, 4)},
    };
    for (const Case& c : cases) EXPECT_FALSE(PngCodec::Decode(c.bytes)) << c.what;
}

TEST(GfxPngCodec, EncodedPicturesDecodeToTheSamePixelsWithRowsBottomUp) {
    std::vector<Color32> pixels;
    // Six different pixels in two rows, so a row order that differs between Encode and Decode
    // would show. Pixel 1 is (40, 215, 1, 128), whose alpha the RGB picture loses.
    for (int i = 0; i < 6; ++i) pixels.emplace_back(i * 40, 255 - i * 40, i, i % 2 ? 128 : 255);
    const auto rgba = PngCodec::Decode(PngCodec::Encode(3, 2, pixels, true));
    ASSERT_TRUE(rgba);
    EXPECT_EQ(rgba->pixels, pixels);
    const auto rgb = PngCodec::Decode(PngCodec::Encode(3, 2, pixels, false));
    ASSERT_TRUE(rgb);
    EXPECT_EQ(rgb->pixels[1], Color32(40, 215, 1, 255)) << "RGB pictures decode opaque";
    EXPECT_TRUE(PngCodec::Encode(0, 2, {}, true).empty());
    EXPECT_TRUE(PngCodec::Encode(3, 2, {Color32()}, true).empty()) << "pixel count must match";
}
