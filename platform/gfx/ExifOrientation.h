#pragma once
#include <span>

#include "platform/gfx/PngCodec.h"

// The orientation a camera records in a JPEG's EXIF data: how the stored picture must be turned or
// mirrored to stand the right way up (1 upright, 3 upside down, 6 turned a quarter clockwise, 8 a
// quarter anticlockwise, 2, 4, 5 and 7 the mirrored forms).
class ExifOrientation {
public:
    // 1 when the file records none or its EXIF data is malformed.
    static int Read(std::span<const unsigned char> jpeg);
    // The picture stood upright for an orientation (a quarter turn swaps width and height).
    static DecodedImage Apply(DecodedImage image, int orientation);
};
