/*
 * Keeps an image as a CPU array of Color32, stored row by row from the bottom up, and offers pixel
 * access, filtered sampling, scaling and PNG conversion on it. The size, format and pixel array
 * are one shared state: the array holds width times height entries, and the methods that write an
 * RGB24 texture keep its alpha at 255. Reinitialize and LoadImage replace the whole image and call
 * Apply themselves, while the pixel setters leave that call to the caller once a batch of writes
 * is done.
 */
#include "platform/gfx/Texture2D.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/gfx/PngCodec.h"

namespace {
int ClampSide(int v) {
    return std::clamp(v, 0, PngCodec::kMaxSide);
}

// Channels are rounded, not truncated: 10 to 20 at t 0.25 gives 12.5, stored as 13. t has to stay
// within 0..1, or the result can leave the range of a byte.
Color32 Lerp32(Color32 a, Color32 b, float t) {
    auto mix = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::lround(x + (static_cast<float>(y) - x) * t));
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

// Wraps or clamps an integer texel coordinate.
int Resolve(int i, int size, TextureWrapMode mode) {
    if (mode == TextureWrapMode::Repeat) {
        // C++ remainders take the dividend's sign, so with size 4 the coordinate -1 gives -1 and
        // is then moved to 3. The size must be above zero here.
        const int m = i % size;
        return m < 0 ? m + size : m;
    }
    return std::clamp(i, 0, size - 1);
}
}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format)
    : width_(ClampSide(width)), height_(ClampSide(height)), format_(format) {
    // Negative sizes stop a build with asserts; with NDEBUG they become 0 and give an empty
    // texture.
    assert(width >= 0 && height >= 0);
    pixels_.assign(static_cast<size_t>(width_) * height_,
                   format_ == TextureFormat::RGB24 ? Color32(0, 0, 0, 255) : Color32());
}

Texture2D::~Texture2D() = default;

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, TextureFormat format) {
    return std::make_shared<Texture2D>(width, height, format);
}

std::shared_ptr<Texture2D> Texture2D::FromPNG(std::span<const unsigned char> bytes) {
    auto texture = Create(0, 0);
    if (!texture->LoadImage(bytes)) return nullptr;
    return texture;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    // The clamps below need at least one pixel, as an empty texture would give them an upper bound
    // of -1. Reads outside the image return the nearest edge pixel whatever the wrap mode.
    if (pixels_.empty()) return {};
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

Color Texture2D::GetPixel(int x, int y) const {
    return GetPixel32(x, y).ToColor();
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    if (pixels_.empty()) return Color::clear();
    // Texel centres lie at half positions: with width 4, u 0.5 gives 1.5, an even blend of columns
    // 1 and 2. At u 0 it gives -0.5, and floor makes that column -1 with weight 0.5, which Repeat
    // blends from columns 3 and 0 and clamping reads as column 0 twice.
    const float fx = u * width_ - 0.5f;
    const float fy = v * height_ - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0;
    const float ty = fy - y0;
    auto at = [&](int x, int y) {
        return pixels_[static_cast<size_t>(Resolve(y, height_, wrapMode)) * width_ +
                       Resolve(x, width_, wrapMode)]
            .ToColor();
    };
    const Color bottom = Color::Lerp(at(x0, y0), at(x0 + 1, y0), tx);
    const Color top = Color::Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return Color::Lerp(bottom, top, ty);
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (format_ == TextureFormat::RGB24) color.a = 255;
    pixels_[static_cast<size_t>(y) * width_ + x] = color;
}

void Texture2D::SetPixel(int x, int y, Color color) {
    SetPixel(x, y, Color32::From(color));
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> out;
    out.reserve(pixels_.size());
    for (const Color32& p : pixels_) out.push_back(p.ToColor());
    return out;
}

bool Texture2D::SetPixels(std::span<const Color> colors) {
    if (colors.size() != pixels_.size()) return false;
    for (size_t i = 0; i < colors.size(); ++i) pixels_[i] = Color32::From(colors[i]);
    if (format_ == TextureFormat::RGB24)
        for (auto& p : pixels_) p.a = 255;
    return true;
}

bool Texture2D::SetPixels32(std::span<const Color32> colors) {
    if (colors.size() != pixels_.size()) return false;
    std::copy(colors.begin(), colors.end(), pixels_.begin());
    if (format_ == TextureFormat::RGB24)
        for (auto& p : pixels_) p.a = 255;
    return true;
}

void Texture2D::SetPixelRow32(int x, int y, std::span<const Color32> colors) {
    if (y < 0 || y >= height_) return;
    // Clips the span to the row: five colours at x -3 in a row 8 wide give from 3 and to 5, so the
    // last two land in columns 0 and 1.
    const long from = std::max(0L, -static_cast<long>(x));
    const long to = std::min(static_cast<long>(colors.size()), static_cast<long>(width_) - x);
    if (to <= from) return;
    Color32* row = &pixels_[static_cast<size_t>(y) * width_];
    std::copy(colors.begin() + from, colors.begin() + to, row + x + from);
    if (format_ == TextureFormat::RGB24)
        for (long i = from; i < to; ++i) row[x + i].a = 255;
}

void Texture2D::Fill(Color32 color) {
    if (format_ == TextureFormat::RGB24) color.a = 255;
    std::fill(pixels_.begin(), pixels_.end(), color);
}

void Texture2D::Reinitialize(int width, int height) {
    width_ = ClampSide(width);
    height_ = ClampSide(height);
    pixels_.assign(static_cast<size_t>(width_) * height_,
                   format_ == TextureFormat::RGB24 ? Color32(0, 0, 0, 255) : Color32());
    Apply();
}

std::vector<unsigned char> Texture2D::EncodeToPNG() const {
    return PngCodec::Encode(width_, height_, pixels_, format_ != TextureFormat::RGB24);
}

bool Texture2D::LoadImage(std::span<const unsigned char> bytes) {
    auto image = PngCodec::Decode(bytes);
    // Returning before any member changes leaves the previous image intact when decoding fails.
    if (!image) return false;
    width_ = image->width;
    height_ = image->height;
    pixels_ = std::move(image->pixels);
    if (format_ == TextureFormat::RGB24)
        for (auto& p : pixels_) p.a = 255;
    Apply();
    return true;
}

std::shared_ptr<Texture2D> Texture2D::ScaledCopy(int width, int height, bool bilinear) const {
    auto out = Create(width, height, format_);
    out->filterMode = filterMode;
    out->wrapMode = wrapMode;
    if (pixels_.empty()) return out;
    const int w = out->width();
    const int h = out->height();
    // Source texels per destination pixel. Halving a width of 4 gives 2, so destination column 0
    // samples at 0.5 and averages columns 0 and 1. Bilinear reads at most two texels per axis, so
    // shrinking by more than half skips some source columns.
    const float sx = static_cast<float>(width_) / std::max(w, 1);
    const float sy = static_cast<float>(height_) / std::max(h, 1);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Sample at the centre of each destination pixel.
            const float fx = (x + 0.5f) * sx - 0.5f;
            const float fy = (y + 0.5f) * sy - 0.5f;
            Color32 c;
            if (bilinear) {
                // Clamping first keeps the coordinate non-negative, so the cast below equals
                // floor; edges never wrap here, even in Repeat mode.
                const float cx = std::clamp(fx, 0.0f, static_cast<float>(width_ - 1));
                const float cy = std::clamp(fy, 0.0f, static_cast<float>(height_ - 1));
                const int x0 = static_cast<int>(cx);
                const int y0 = static_cast<int>(cy);
                const int x1 = std::min(x0 + 1, width_ - 1);
                const int y1 = std::min(y0 + 1, height_ - 1);
                const Color32 bottom = Lerp32(GetPixel32(x0, y0), GetPixel32(x1, y0), cx - x0);
                const Color32 top = Lerp32(GetPixel32(x0, y1), GetPixel32(x1, y1), cx - x0);
                c = Lerp32(bottom, top, cy - y0);
            } else {
                c = GetPixel32(static_cast<int>(std::floor((x + 0.5f) * sx)),
                               static_cast<int>(std::floor((y + 0.5f) * sy)));
            }
            // Writes past SetPixel and its alpha rule, which holds because an RGB24 source already
            // has alpha 255 everywhere.
            out->pixels_[static_cast<size_t>(y) * w + x] = c;
        }
    }
    return out;
}

// The pixels are duplicated, so later edits to either texture don't reach the other; gpu_ is not
// carried over.
std::shared_ptr<Texture2D> Texture2D::Copy() const {
    auto out = Create(width_, height_, format_);
    out->filterMode = filterMode;
    out->wrapMode = wrapMode;
    out->pixels_ = pixels_;
    return out;
}

// Callable on a const texture because only gpu_ changes, not the image; the caller gives up
// ownership.
void Texture2D::SetGpuTexture(std::unique_ptr<GpuTexture> gpu) const {
    gpu_ = std::move(gpu);
}
