/*
 * Adds each source row into a single row of per-column sums and writes a target row out once a
 * source row belonging to another target row arrives. AddRow does the summing and calls Flush at
 * each such change; Finish flushes the last row and moves the picture out, so it is called once,
 * at the end. A target row returned to later would be overwritten with only its later share, hence
 * the need for ordered rows.
 */
#include "platform/gfx/ImageShrinker.h"

#include <algorithm>

void ImageShrinker::FitSize(int width, int height, int maxSide, int& outWidth, int& outHeight) {
    outWidth = width;
    outHeight = height;
    if (width <= maxSide && height <= maxSide) return;
    const double shrink =
        std::min(static_cast<double>(maxSide) / width, static_cast<double>(maxSide) / height);
    // 4000 × 3000 with maxSide 1000 shrinks by 0.25 to 1000 × 750. The lower bound matters for
    // thin pictures: 10000 × 5 with maxSide 100 would otherwise get height 0.
    outWidth = std::clamp(static_cast<int>(width * shrink), 1, maxSide);
    outHeight = std::clamp(static_cast<int>(height * shrink), 1, maxSide);
}

ImageShrinker::ImageShrinker(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight)
    : sourceWidth_(sourceWidth), sourceHeight_(sourceHeight) {
    out_.width = targetWidth;
    out_.height = targetHeight;
    out_.pixels.assign(static_cast<size_t>(targetWidth) * targetHeight, Color32(0, 0, 0, 0));
    columnOf_.resize(static_cast<size_t>(sourceWidth));
    // Five source columns onto two targets map to 0, 0, 0, 1, 1.
    for (int x = 0; x < sourceWidth; ++x)
        columnOf_[static_cast<size_t>(x)] =
            static_cast<int>(static_cast<int64_t>(x) * targetWidth / sourceWidth);
    sums_.assign(static_cast<size_t>(targetWidth) * 5, 0);
}

void ImageShrinker::AddRow(int sourceRow, const uint8_t* rgba) {
    if (sourceRow < 0 || sourceRow >= sourceHeight_) return;
    const int target = static_cast<int>(static_cast<int64_t>(sourceRow) * out_.height / sourceHeight_);
    if (target != pendingRow_) Flush();
    pendingRow_ = target;
    for (int x = 0; x < sourceWidth_; ++x, rgba += 4) {
        uint64_t* s = &sums_[static_cast<size_t>(columnOf_[static_cast<size_t>(x)]) * 5];
        const uint64_t a = rgba[3];
        s[0] += rgba[0] * a;
        s[1] += rgba[1] * a;
        s[2] += rgba[2] * a;
        s[3] += a;
        s[4] += 1;
    }
}

void ImageShrinker::Flush() {
    if (pendingRow_ < 0) return;
    // Target rows are stored from the bottom up.
    Color32* row = &out_.pixels[static_cast<size_t>(out_.height - 1 - pendingRow_) * out_.width];
    for (int x = 0; x < out_.width; ++x) {
        uint64_t* s = &sums_[static_cast<size_t>(x) * 5];
        // Without any alpha there is no colour to divide by, so the pixel keeps the transparent
        // black it was filled with. An opaque red 200 beside a clear pixel gives red 200 at alpha
        // 128.
        if (s[4] > 0 && s[3] > 0) {
            auto channel = [&](uint64_t sum) { return static_cast<uint8_t>((sum + s[3] / 2) / s[3]); };
            row[x] = Color32(channel(s[0]), channel(s[1]), channel(s[2]),
                             static_cast<uint8_t>((s[3] + s[4] / 2) / s[4]));
        }
        std::fill(s, s + 5, 0);
    }
    pendingRow_ = -1;
}

DecodedImage ImageShrinker::Finish() {
    Flush();
    return std::move(out_);
}
