#pragma once
#include "platform/core/Math.h"

// The selection of the crop step: a frame of fixed aspect ratio over a picture, in the picture's
// pixels, that the player moves and scales. It always stays inside the picture and never gets smaller
// than one tile's worth of pixels.
class TileEditorCropFrame {
public:
    // A frame as large as fits, centred. aspect = width / height.
    TileEditorCropFrame(int imageWidth, int imageHeight, float aspect);

    const Rect& frame() const { return frame_; }
    int imageWidth() const { return imageWidth_; }
    int imageHeight() const { return imageHeight_; }
    // Moves the frame by a delta in picture pixels, stopping at the picture's edges.
    void Move(Vector2 delta);
    // Scales the frame about its centre, between the smallest frame and the largest that fits.
    void Scale(float factor);
    // The frame in whole pixels, inside the picture.
    void PixelRect(int& x, int& y, int& width, int& height) const;

private:
    void Clamp();

    int imageWidth_, imageHeight_;
    float aspect_;
    float maxHeight_, minHeight_;
    Rect frame_;
};
