#pragma once
#include <cstdint>
#include <vector>

#include "platform/gfx/PngCodec.h"

// Shrinks a picture that arrives row by row, top row first, into a smaller one, so a large picture
// never has to be held whole. Each target pixel is the alpha-weighted average of the source pixels
// that fall into it, so transparent pixels do not darken their neighbours.
class ImageShrinker {
public:
    // The size a width × height picture takes when neither side may exceed maxSide (at least 1 × 1).
    static void FitSize(int width, int height, int maxSide, int& outWidth, int& outHeight);

    ImageShrinker(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);
    // One row of RGBA bytes (sourceWidth pixels); rows may be skipped but must come in order.
    void AddRow(int sourceRow, const uint8_t* rgba);
    // The shrunk picture, rows from the bottom row up.
    DecodedImage Finish();

private:
    void Flush();

    int sourceWidth_, sourceHeight_;
    DecodedImage out_;
    std::vector<int> columnOf_;
    std::vector<uint64_t> sums_;  // per target column: r·a, g·a, b·a, a, count
    int pendingRow_ = -1;
};
