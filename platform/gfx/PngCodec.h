#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/Math.h"

// Pixels of a decoded image, rows from the bottom row up.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

// PNG reading and writing. Pictures come from outside (saved records, imported photos, downloads), so
// decoding checks every bound before it allocates: the side length, the decoded size, and a decoded
// size the compressed data can actually produce.
class PngCodec {
public:
    // Images larger than this many pixels on a side are refused.
    static constexpr int kMaxSide = 16384;
    // Decoded RGBA images above this many bytes are refused (4096 x 4096).
    static constexpr size_t kMaxDecodedBytes = size_t{64} << 20;
    // Files above this size are refused before decoding starts.
    static constexpr size_t kMaxFileBytes = size_t{64} << 20;

    // Pictures shrunk while they are read may have at most this many pixels.
    static constexpr long long kMaxScaledPixels = 50'000'000;

    // None for anything but a well-formed PNG within the bounds.
    static std::optional<DecodedImage> Decode(std::span<const unsigned char> bytes);
    // The picture shrunk so that neither side exceeds maxSide. A large picture is read row by row
    // into the smaller one, so it needs no more memory than the result: anything within kMaxSide
    // and kMaxScaledPixels opens.
    static std::optional<DecodedImage> DecodeScaled(std::span<const unsigned char> bytes, int maxSide);
    // Rows from the bottom row up; withAlpha false writes an RGB image. Empty on failure.
    static std::vector<unsigned char> Encode(int width, int height, const std::vector<Color32>& pixels,
                                             bool withAlpha);
};
