#pragma once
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

// PNG reading and writing through SDL_image.
class PngCodec {
public:
    // Images larger than this many pixels on a side are refused.
    static constexpr int kMaxSide = 16384;

    static std::optional<DecodedImage> Decode(std::span<const unsigned char> bytes);
    // Rows from the bottom row up; withAlpha false writes an RGB image. Empty on failure.
    static std::vector<unsigned char> Encode(int width, int height, const std::vector<Color32>& pixels,
                                             bool withAlpha);
};
