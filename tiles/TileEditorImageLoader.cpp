/*
 * Turns the bytes of a picture file into pixels, then a texture, and later cuts the framed part
 * out as a tile. Read and Decode lead into DecodePixels, which checks the announced size before a
 * decoder runs and reports each refusal as an Error. Pixels and texture are separate steps so that
 * the slow part can run on a worker, with MakeTexture following on the main thread. The class
 * keeps no state between calls.
 */
#include "tiles/TileEditorImageLoader.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "data/GameSetting.h"
#include "platform/gfx/JpegCodec.h"
#include "platform/gfx/PngCodec.h"
#include "platform/gfx/Texture2D.h"
#include "platform/storage/FolderListing.h"
#include "tiles/TextureUtils.h"
#include "tiles/TileEditorCropFrame.h"

namespace {
// Goes through unsigned char because plain char may be signed, and 0xFF would then widen to a huge
// value.
unsigned Byte(const std::string& b, size_t i) {
    return static_cast<unsigned char>(b[i]);
}

bool PngSize(const std::string& b, long long& w, long long& h) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes cover the signature (8), the chunk length (4), the IHDR name (4), and the width and
    // height (4 each).
    if (b.size() < 24 || std::memcmp(b.data(), kSignature, 8) != 0 || b.compare(12, 4, "IHDR") != 0)
        return false;
    // Big-endian, so the bytes 00 00 04 00 give 1024. The wide result keeps values above the int
    // range positive for the limit checks.
    auto be32 = [&](size_t at) {
        return (static_cast<long long>(Byte(b, at)) << 24) | (Byte(b, at + 1) << 16) |
               (Byte(b, at + 2) << 8) | Byte(b, at + 3);
    };
    w = be32(16);
    h = be32(20);
    return true;
}

// Walks the JPEG segments up to the first start-of-frame marker, which holds the size.
bool JpegSize(const std::string& b, long long& w, long long& h) {
    if (b.size() < 4 || Byte(b, 0) != 0xFF || Byte(b, 1) != 0xD8) return false;
    size_t i = 2;
    // The furthest byte read below is i + 8, so this bound keeps every read inside the data.
    while (i + 9 < b.size()) {
        if (Byte(b, i) != 0xFF) return false;
        const unsigned marker = Byte(b, i + 1);
        // A marker may be preceded by extra 0xFF fill bytes, which are skipped one at a time.
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        const size_t length = (Byte(b, i + 2) << 8) | Byte(b, i + 3);
        // C4, C8 and CC lie in the same range but are not frame headers: C4 holds Huffman tables,
        // C8 is reserved and CC sets arithmetic coding.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Height comes before width in a frame header, after the two length bytes and one
            // precision byte.
            h = (Byte(b, i + 5) << 8) | Byte(b, i + 6);
            w = (Byte(b, i + 7) << 8) | Byte(b, i + 8);
            return true;
        }
        // The length counts its own two bytes, so a smaller value is malformed.
        if (length < 2) return false;
        // The marker's two bytes are not part of the length: a segment at 2 with length 16 leads
        // to 20.
        i += 2 + length;
    }
    return false;
}
}  // namespace

bool TileEditorImageLoader::ReadHeaderSize(const std::string& bytes, long long& width, long long& height) {
    return PngSize(bytes, width, height) || JpegSize(bytes, width, height);
}

TileEditorImageLoader::Error TileEditorImageLoader::Read(const std::string& path, DecodedImage& image) {
    std::string bytes;
    switch (FolderListing::ReadFile(path, kMaxFileBytes, bytes)) {
        case FolderListing::ReadResult::Ok:
            return DecodePixels(bytes, image);
        case FolderListing::ReadResult::TooLarge:
            return Error::TooLarge;
        case FolderListing::ReadResult::Unreadable:
            break;
    }
    return Error::Unreadable;
}

TileEditorImageLoader::Error TileEditorImageLoader::DecodePixels(const std::string& bytes,
                                                                 DecodedImage& image) {
    long long w = 0, h = 0;
    // Only formats whose size can be read up front: the decoder would otherwise allocate whatever a
    // header claims.
    if (!ReadHeaderSize(bytes, w, h) || w <= 0 || h <= 0) return Error::NotAnImage;
    // The sides are tested first, so the product stays far from overflow. 8000 x 6000 is 48
    // million pixels and passes; 9000 x 6000 is 54 million and is refused.
    if (w > kMaxHeaderSide || h > kMaxHeaderSide || w * h > kMaxPixels) return Error::TooLarge;
    const std::span data(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    // Only PNG and JPEG data get this far, so the first byte tells them apart.
    const bool png = Byte(bytes, 0) == 0x89;
    std::optional<DecodedImage> decoded =
        png ? PngCodec::DecodeScaled(data, kMaxSide) : JpegCodec::Decode(data, kMaxSide);
    // The header was read, so what fails now is a damaged, cut-short or lying file.
    if (!decoded || decoded->width <= 0 || decoded->height <= 0) return Error::Damaged;
    // Written on success only; after an error the caller's image is unchanged.
    image = std::move(*decoded);
    return Error::None;
}

std::shared_ptr<Texture2D> TileEditorImageLoader::MakeTexture(const DecodedImage& image) {
    if (image.width <= 0 || image.height <= 0) return nullptr;
    auto picture = Texture2D::Create(image.width, image.height, TextureFormat::ARGB32);
    picture->SetPixels32(image.pixels);
    picture->Apply();
    return picture;
}

std::shared_ptr<Texture2D> TileEditorImageLoader::Load(const std::string& path, Error& error) {
    DecodedImage image;
    error = Read(path, image);
    return error == Error::None ? MakeTexture(image) : nullptr;
}

std::shared_ptr<Texture2D> TileEditorImageLoader::Decode(const std::string& bytes, Error& error) {
    DecodedImage image;
    error = DecodePixels(bytes, image);
    return error == Error::None ? MakeTexture(image) : nullptr;
}

std::shared_ptr<Texture2D> TileEditorImageLoader::CropToTile(const Texture2D& picture,
                                                             const TileEditorCropFrame& frame) {
    int x, y, w, h;
    // The frame must have been made for this picture, as its rectangle is used directly as pixel
    // coordinates.
    frame.PixelRect(x, y, w, h);
    auto cropped = Texture2D::Create(w, h, TextureFormat::ARGB32);
    std::vector<Color32> pixels;
    pixels.reserve(static_cast<size_t>(w) * h);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) pixels.push_back(picture.GetPixel32(x + col, y + row));
    cropped->SetPixels32(pixels);
    // Resizing works on the cut-out copy, so pixels outside the frame cannot blend into the tile's
    // edges.
    auto tile = TextureUtils::Resize(*cropped, GameSetting::tileSize.x, GameSetting::tileSize.y);
    tile->filterMode = FilterMode::Point;
    return tile;
}

const char* TileEditorImageLoader::ErrorKey(Error error) {
    // There is no default case, so a compiler can warn when a new Error has no key here.
    switch (error) {
        case Error::None:
            return "";
        case Error::Unreadable:
            return "Tile_Editor_Image_Unreadable";
        case Error::NotAnImage:
            return "Tile_Editor_Image_Not_Image";
        case Error::TooLarge:
            return "Tile_Editor_Image_Too_Large";
        case Error::Damaged:
            return "Tile_Editor_Image_Damaged";
    }
    return "";
}
