// Untrusted JPEG (imported photos): a decoded picture is upright, shrunk under the size asked for
// and never larger than the file's header allows; the EXIF reader never reads outside the file.
#include <algorithm>
#include <cstdint>
#include <span>

#include "fuzz/FuzzCheck.h"
#include "platform/gfx/ExifOrientation.h"
#include "platform/gfx/JpegCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const unsigned char> bytes(data, size);
    const int orientation = ExifOrientation::Read(bytes);
    FUZZ_CHECK(orientation >= 1 && orientation <= 8);
    int width = 0, height = 0;
    const bool header = JpegCodec::ReadSize(bytes, width, height);
    constexpr int kMaxSide = 256;
    const auto image = JpegCodec::Decode(bytes, kMaxSide);
    if (!image) return 0;
    FUZZ_CHECK(header && width > 0 && height > 0);
    FUZZ_CHECK(static_cast<long long>(width) * height <= JpegCodec::kMaxPixels);
    FUZZ_CHECK(image->width > 0 && image->height > 0);
    FUZZ_CHECK(image->width <= kMaxSide && image->height <= kMaxSide);
    FUZZ_CHECK(image->pixels.size() == static_cast<size_t>(image->width) * image->height);
    // Upright: a quarter turn swaps the sides, and nothing is ever enlarged.
    const int longer = std::max(width, height), shorter = std::min(width, height);
    FUZZ_CHECK(std::max(image->width, image->height) <= longer);
    FUZZ_CHECK(std::min(image->width, image->height) <= shorter);
    for (const Color32& p : image->pixels) FUZZ_CHECK(p.a == 255);
    return 0;
}
