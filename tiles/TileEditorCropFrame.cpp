/*
 * Keeps a crop frame of fixed aspect inside a picture. Only the height is limited when scaling and
 * the width is derived from it, so the aspect holds; Move and Scale both finish with Clamp.
 * PixelRect turns the float frame into whole pixels for cutting.
 */
#include "tiles/TileEditorCropFrame.h"

#include <algorithm>
#include <cmath>

#include "data/GameSetting.h"

TileEditorCropFrame::TileEditorCropFrame(int imageWidth, int imageHeight, float aspect)
    : imageWidth_(std::max(imageWidth, 1)), imageHeight_(std::max(imageHeight, 1)), aspect_(aspect) {
    // The height is limited by the picture's own height or by its width. For 400 x 300 and aspect
    // 0.5 that is the smaller of 300 and 800, so the frame is 150 x 300 and starts at x 125.
    maxHeight_ = std::min(static_cast<float>(imageHeight_), imageWidth_ / aspect_);
    // A tile's height in pixels, unless the picture itself is smaller.
    minHeight_ = std::min(maxHeight_, static_cast<float>(GameSetting::tileSize.y));
    const float h = maxHeight_, w = h * aspect_;
    frame_ = {(imageWidth_ - w) / 2, (imageHeight_ - h) / 2, w, h};
}

void TileEditorCropFrame::Move(Vector2 delta) {
    frame_.x += delta.x;
    frame_.y += delta.y;
    Clamp();
}

void TileEditorCropFrame::Scale(float factor) {
    // Written this way round so that NaN is refused along with zero and negative factors.
    if (!(factor > 0)) return;
    const Vector2 centre = frame_.center();
    const float h = std::clamp(frame_.height * factor, minHeight_, maxHeight_);
    const float w = h * aspect_;
    frame_ = {centre.x - w / 2, centre.y - h / 2, w, h};
    // Growing near an edge can push the frame outside, so it is shifted back in and its centre
    // moves.
    Clamp();
}

void TileEditorCropFrame::Clamp() {
    // The inner max keeps the upper bound from dropping below zero when rounding makes the frame
    // slightly larger than the picture.
    frame_.x = std::clamp(frame_.x, 0.0f, std::max(0.0f, imageWidth_ - frame_.width));
    frame_.y = std::clamp(frame_.y, 0.0f, std::max(0.0f, imageHeight_ - frame_.height));
}

void TileEditorCropFrame::PixelRect(int& x, int& y, int& width, int& height) const {
    x = std::clamp(static_cast<int>(std::lround(frame_.x)), 0, imageWidth_ - 1);
    y = std::clamp(static_cast<int>(std::lround(frame_.y)), 0, imageHeight_ - 1);
    // Limited by what remains after x, since both can round up: in a picture 101 wide, x 50.5 and
    // width 50.5 become 51 and 51, and the width is cut to 50.
    width = std::clamp(static_cast<int>(std::lround(frame_.width)), 1, imageWidth_ - x);
    height = std::clamp(static_cast<int>(std::lround(frame_.height)), 1, imageHeight_ - y);
}
