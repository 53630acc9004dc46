// Untrusted PNG: a decoded picture lies within the decoder's bounds, never larger than its file could
// hold, and encoded again it decodes to the same pixels; a shrunk one is never larger than asked for.
#include <cstdint>
#include <span>

#include "fuzz/FuzzCheck.h"
#include "platform/gfx/PngCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Read row by row into a smaller picture: never larger than asked for, whatever the header says.
    if (const auto shrunk = PngCodec::DecodeScaled(std::span<const unsigned char>(data, size), 64)) {
        FUZZ_CHECK(shrunk->width > 0 && shrunk->height > 0 && shrunk->width <= 64 && shrunk->height <= 64);
        FUZZ_CHECK(shrunk->pixels.size() == static_cast<size_t>(shrunk->width) * shrunk->height);
    }
    const auto image = PngCodec::Decode(std::span<const unsigned char>(data, size));
    if (!image) return 0;
    FUZZ_CHECK(image->width > 0 && image->height > 0);
    FUZZ_CHECK(image->width <= PngCodec::kMaxSide && image->height <= PngCodec::kMaxSide);
    FUZZ_CHECK(image->pixels.size() == static_cast<size_t>(image->width) * image->height);
    FUZZ_CHECK(image->pixels.size() * 4 <= PngCodec::kMaxDecodedBytes);
    const auto bytes = PngCodec::Encode(image->width, image->height, image->pixels, true);
    FUZZ_CHECK(!bytes.empty());
    const auto again = PngCodec::Decode(bytes);
    FUZZ_CHECK(again && again->width == image->width && again->height == image->height);
    FUZZ_CHECK(again->pixels == image->pixels);
    return 0;
}
