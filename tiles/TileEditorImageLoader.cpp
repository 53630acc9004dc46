#include "tiles/TileEditorImageLoader.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "data/GameSetting.h"
#include "platform/gfx/PngCodec.h"
#include "platform/gfx/Texture2D.h"
#include "platform/storage/FolderListing.h"
#include "tiles/TextureUtils.h"
#include "tiles/TileEditorCropFrame.h"

namespace {
unsigned Byte(const std::string& b, size_t i) {
    return static_cast<unsigned char>(b[i]);
}

bool PngSize(const std::string& b, long long& w, long long& h) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() < 24 || std::memcmp(b.data(), kSignature, 8) != 0 || b.compare(12, 4, "IHDR") != 0)
        return false;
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
    while (i + 9 < b.size()) {
        if (Byte(b, i) != 0xFF) return false;
        const unsigned marker = Byte(b, i + 1);
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        const size_t length = (Byte(b, i + 2) << 8) | Byte(b, i + 3);
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            h = (Byte(b, i + 5) << 8) | Byte(b, i + 6);
            w = (Byte(b, i + 7) << 8) | Byte(b, i + 8);
            return true;
        }
        if (length < 2) return false;
        i += 2 + length;
    }
    return false;
}
}  // namespace

bool TileEditorImageLoader::ReadHeaderSize(const std::string& bytes, long long& width, long long& height) {
    return PngSize(bytes, width, height) || JpegSize(bytes, width, height);
}

std::shared_ptr<Texture2D> TileEditorImageLoader::Load(const std::string& path, Error& error) {
    std::string bytes;
    switch (FolderListing::ReadFile(path, kMaxFileBytes, bytes)) {
        case FolderListing::ReadResult::Ok:
            return Decode(bytes, error);
        case FolderListing::ReadResult::TooLarge:
            error = Error::TooLarge;
            return nullptr;
        case FolderListing::ReadResult::Unreadable:
            break;
    }
    error = Error::Unreadable;
    return nullptr;
}

std::shared_ptr<Texture2D> TileEditorImageLoader::Decode(const std::string& bytes, Error& error) {
    long long w = 0, h = 0;
    // Only formats whose size can be read up front: the decoder would otherwise allocate whatever a
    // header claims.
    if (!ReadHeaderSize(bytes, w, h) || w <= 0 || h <= 0) {
        error = Error::NotAnImage;
        return nullptr;
    }
    if (w > PngCodec::kMaxSide || h > PngCodec::kMaxSide || w * h > kMaxPixels) {
        error = Error::TooLarge;
        return nullptr;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::optional<DecodedImage> image = PngCodec::Decode(std::span(data, bytes.size()));
    if (!image || image->width != w || image->height != h) {
        error = Error::NotAnImage;
        return nullptr;
    }
    auto picture = Texture2D::Create(image->width, image->height, TextureFormat::ARGB32);
    picture->SetPixels32(image->pixels);
    error = Error::None;
    if (image->width <= kMaxSide && image->height <= kMaxSide) {
        picture->Apply();
        return picture;
    }
    const float shrink =
        std::min(static_cast<float>(kMaxSide) / image->width, static_cast<float>(kMaxSide) / image->height);
    return TextureUtils::Resize(*picture, std::max(1, static_cast<int>(image->width * shrink)),
                                std::max(1, static_cast<int>(image->height * shrink)));
}

std::shared_ptr<Texture2D> TileEditorImageLoader::CropToTile(const Texture2D& picture,
                                                             const TileEditorCropFrame& frame) {
    int x, y, w, h;
    frame.PixelRect(x, y, w, h);
    auto cropped = Texture2D::Create(w, h, TextureFormat::ARGB32);
    std::vector<Color32> pixels;
    pixels.reserve(static_cast<size_t>(w) * h);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) pixels.push_back(picture.GetPixel32(x + col, y + row));
    cropped->SetPixels32(pixels);
    auto tile = TextureUtils::Resize(*cropped, GameSetting::tileSize.x, GameSetting::tileSize.y);
    tile->filterMode = FilterMode::Point;
    return tile;
}

const char* TileEditorImageLoader::ErrorKey(Error error) {
    switch (error) {
        case Error::None:
            return "";
        case Error::Unreadable:
            return "Tile_Editor_Image_Unreadable";
        case Error::NotAnImage:
            return "Tile_Editor_Image_Not_Image";
        case Error::TooLarge:
            return "Tile_Editor_Image_Too_Large";
    }
    return "";
}
