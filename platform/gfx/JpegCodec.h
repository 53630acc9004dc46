#pragma once
#include <cstddef>
#include <optional>
#include <span>

#include "platform/gfx/PngCodec.h"

// JPEG reading for pictures from outside (photos), through TurboJPEG. The header is read and checked
// before anything is set aside for the picture; a large picture is decoded at 1/2, 1/4 or 1/8 of its
// size and then shrunk, so memory stays near the size asked for whatever the photo's size. The EXIF
// orientation is applied, so a portrait photo stands upright.
class JpegCodec {
public:
    // Pictures larger than this many pixels on a side are refused.
    static constexpr int kMaxSide = 16384;
    // Pictures with more pixels than this are refused.
    static constexpr long long kMaxPixels = 50'000'000;
    // The decoded (reduced) picture may take at most this many bytes before its last shrink.
    static constexpr size_t kMaxDecodedBytes = size_t{64} << 20;
    // Files above this size are refused before decoding starts.
    static constexpr size_t kMaxFileBytes = size_t{64} << 20;
    // Every 8 × 8 block of a JPEG costs at least one bit, so a file holds at most this many pixels per
    // byte; a header announcing more is a lie, refused before the decoder sets memory aside for it.
    static constexpr long long kMaxPixelsPerByte = 512;

    // The size the header announces; false for anything that is not a readable JPEG header.
    static bool ReadSize(std::span<const unsigned char> bytes, int& width, int& height);
    // The picture, upright, shrunk so that neither side exceeds maxSide; none for anything but a
    // whole, well-formed JPEG within the bounds.
    static std::optional<DecodedImage> Decode(std::span<const unsigned char> bytes, int maxSide);
};
