/*
 * Finds the orientation value in a JPEG's bytes and rearranges decoded pixels to match it. Read
 * walks the segments ahead of the scan data and hands the first Exif body to FromTiff, which
 * searches one directory for the tag. Absent or unusable values come back as 1, which Apply treats
 * as nothing to do, so Read's result can be passed straight on.
 */
#include "platform/gfx/ExifOrientation.h"

#include <cstdint>
#include <cstring>

namespace {
constexpr uint16_t kOrientationTag = 0x0112;

// The orientation entry of a TIFF structure (the body of an EXIF segment), every offset checked.
int FromTiff(std::span<const unsigned char> tiff) {
    if (tiff.size() < 8) return 1;
    const bool little = tiff[0] == 'I' && tiff[1] == 'I';
    if (!little && !(tiff[0] == 'M' && tiff[1] == 'M')) return 1;
    auto u16 = [&](size_t at) -> uint32_t {
        // The bytes 12 01 give 0x0112 in an "II" file, while an "MM" file stores the same tag as
        // 01 12.
        return little ? tiff[at] | (tiff[at + 1] << 8) : (tiff[at] << 8) | tiff[at + 1];
    };
    auto u32 = [&](size_t at) -> uint32_t {
        return little ? u16(at) | (u16(at + 2) << 16) : (u16(at) << 16) | u16(at + 2);
    };
    if (u16(2) != 42) return 1;
    const size_t ifd = u32(4);
    if (ifd > tiff.size() - 2) return 1;
    const size_t count = u16(ifd);
    for (size_t i = 0; i < count; ++i) {
        const size_t entry = ifd + 2 + i * 12;
        if (entry > tiff.size() - 12) return 1;
        if (u16(entry) != kOrientationTag) continue;
        // A SHORT, held in the first two bytes of the value field.
        const uint32_t value = u16(entry + 2) == 3 ? u16(entry + 8) : 1;
        // The first orientation entry decides; a value such as 0 or 9 counts as upright.
        return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
    }
    return 1;
}
}  // namespace

int ExifOrientation::Read(std::span<const unsigned char> b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return 1;
    size_t i = 2;
    // The EXIF segment comes among the segments before the picture's frame.
    while (i + 4 <= b.size() && b[i] == 0xFF) {
        const unsigned marker = b[i + 1];
        // Extra 0xFF bytes may pad a marker, so step one byte until the marker code itself.
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) break;
        // The length counts its own two bytes: with i = 2 and length 16, the body is 14 bytes from
        // 6 and the next marker is at 20.
        const size_t length = (b[i + 2] << 8) | b[i + 3];
        if (length < 2 || i + 2 + length > b.size()) break;
        const auto body = b.subspan(i + 4, length - 2);
        // Other data also travels in 0xE1 segments, so one without the signature is skipped and
        // the walk goes on.
        if (marker == 0xE1 && body.size() >= 6 && std::memcmp(body.data(), "Exif\0\0", 6) == 0)
            return FromTiff(body.subspan(6));
        i += 2 + length;
    }
    return 1;
}

DecodedImage ExifOrientation::Apply(DecodedImage image, int orientation) {
    if (orientation <= 1 || orientation > 8 || image.pixels.empty()) return image;
    const int w = image.width, h = image.height;
    const bool swaps = orientation >= 5;
    DecodedImage out;
    out.width = swaps ? h : w;
    out.height = swaps ? w : h;
    out.pixels.resize(image.pixels.size());
    // Coordinates counted from the top-left corner, as the orientation is defined; rows are stored
    // from the bottom up.
    for (int oy = 0; oy < out.height; ++oy) {
        for (int ox = 0; ox < out.width; ++ox) {
            // Works backwards from each output pixel to its source, so every output pixel is
            // written exactly once.
            int sx = ox, sy = oy;
            switch (orientation) {
                case 2:
                    sx = w - 1 - ox;
                    break;
                case 3:
                    sx = w - 1 - ox;
                    sy = h - 1 - oy;
                    break;
                case 4:
                    sy = h - 1 - oy;
                    break;
                case 5:
                    sx = oy;
                    sy = ox;
                    break;
                case 6:
                    // For a 4 by 2 picture the output is 2 by 4, and its top-left pixel comes from
                    // sx 0, sy 1, the stored bottom-left.
                    sx = oy;
                    sy = h - 1 - ox;
                    break;
                case 7:
                    sx = w - 1 - oy;
                    sy = h - 1 - ox;
                    break;
                case 8:
                    sx = w - 1 - oy;
                    sy = ox;
                    break;
            }
            out.pixels[static_cast<size_t>(out.height - 1 - oy) * out.width + ox] =
                image.pixels[static_cast<size_t>(h - 1 - sy) * w + sx];
        }
    }
    return out;
}
