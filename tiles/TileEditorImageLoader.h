#pragma once
#include <memory>
#include <string>

#include "platform/gfx/PngCodec.h"

class Texture2D;
class TileEditorCropFrame;

// Pictures from outside the game (a photo, a picked or dropped file) made ready for the crop step,
// and the crop itself. Files are untrusted: the size is checked from the header before decoding, and
// anything that does not decode is refused with a reason the player can be shown. A large picture is
// shrunk while it is decoded, so anything within the header bounds opens.
class TileEditorImageLoader {
public:
    enum class Error { None, Unreadable, NotAnImage, TooLarge, Damaged };

    // Files larger than this are not read at all.
    static constexpr size_t kMaxFileBytes = 64u << 20;
    // Pictures with more pixels than this, or a longer side than kMaxHeaderSide, are refused before
    // they are decoded.
    static constexpr long long kMaxPixels = 50'000'000;
    static constexpr int kMaxHeaderSide = 16384;
    // The loaded picture is shrunk so that neither side exceeds this.
    static constexpr int kMaxSide = 1024;

    // Reads and decodes a file into pixels; touches no texture, so it may run on a worker thread.
    static Error Read(const std::string& path, DecodedImage& image);
    static Error DecodePixels(const std::string& bytes, DecodedImage& image);
    // The decoded pixels as a picture for the crop step (on the main thread).
    static std::shared_ptr<Texture2D> MakeTexture(const DecodedImage& image);
    // Read or DecodePixels followed by MakeTexture; none on failure, with the reason in error.
    static std::shared_ptr<Texture2D> Load(const std::string& path, Error& error);
    static std::shared_ptr<Texture2D> Decode(const std::string& bytes, Error& error);
    // The framed part of `picture`, shrunk to the tile's size and point filtered.
    static std::shared_ptr<Texture2D> CropToTile(const Texture2D& picture, const TileEditorCropFrame& frame);
    // The localisation key of the notice for an error.
    static const char* ErrorKey(Error error);
    // The width and height a PNG or JPEG header announces; false for other data.
    static bool ReadHeaderSize(const std::string& bytes, long long& width, long long& height);
};
