/*
 * Makes plain white textures and resized copies. Resize averages a block of source pixels for each
 * target pixel when neither side grows, with Span giving the block's bounds along one axis, and
 * otherwise uses the texture's own smooth scaling. Both results are new uploaded ARGB32 textures,
 * and the source is left unchanged.
 */
#include "tiles/TextureUtils.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/Texture2D.h"

namespace {
// The source span [begin, end) covered by target pixel i of n over a source of `size` pixels.
void Span(int i, int n, int size, int& begin, int& end) {
    // One pixel's end is the next one's begin, so no source pixel is skipped or counted twice.
    // Shrinking 5 pixels to 2 gives the spans 0 to 2 and 2 to 5.
    begin = static_cast<int>(std::floor(static_cast<double>(i) * size / n));
    end = static_cast<int>(std::floor(static_cast<double>(i + 1) * size / n));
    end = std::clamp(end, begin + 1, size);
    begin = std::min(begin, size - 1);
}
}  // namespace

std::shared_ptr<Texture2D> TextureUtils::GetWhiteTexture(int width, int height) {
    auto white = Texture2D::Create(width, height, TextureFormat::ARGB32);
    white->Fill(Color32(255, 255, 255, 255));
    white->filterMode = FilterMode::Point;
    white->Apply();
    return white;
}

std::shared_ptr<Texture2D> TextureUtils::Resize(const Texture2D& texture, int targetX, int targetY) {
    const int sw = texture.width(), sh = texture.height();
    // One growing side is enough to come here, even if the other shrinks.
    if (sw <= 0 || sh <= 0 || targetX <= 0 || targetY <= 0 || targetX > sw || targetY > sh) {
        // Enlarging (or an empty source) has nothing to average: sample smoothly instead.
        auto out = texture.ScaledCopy(targetX, targetY, true);
        // Copied once more so that the result is ARGB32 whatever format the scaled copy has.
        auto result = Texture2D::Create(out->width(), out->height(), TextureFormat::ARGB32);
        result->SetPixels32(out->GetPixels32());
        result->Apply();
        return result;
    }
    auto result = Texture2D::Create(targetX, targetY, TextureFormat::ARGB32);
    const auto& src = texture.GetPixels32();
    std::vector<Color32> pixels(static_cast<size_t>(targetX) * targetY);
    for (int ty = 0; ty < targetY; ++ty) {
        int y0, y1;
        Span(ty, targetY, sh, y0, y1);
        for (int tx = 0; tx < targetX; ++tx) {
            int x0, x1;
            Span(tx, targetX, sw, x0, x1);
            // Colours weighted by alpha, so transparent pixels do not darken their neighbours.
            double r = 0, g = 0, b = 0, a = 0;
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const Color32 c = src[static_cast<size_t>(y) * sw + x];
                    r += static_cast<double>(c.r) * c.a;
                    g += static_cast<double>(c.g) * c.a;
                    b += static_cast<double>(c.b) * c.a;
                    a += c.a;
                }
            }
            const double count = static_cast<double>(x1 - x0) * (y1 - y0);
            // Dividing by the summed alpha undoes the weighting. An opaque red pixel beside a
            // clear black one sums to 255 * 255 over an alpha of 255, so red stays 255. A fully
            // clear block has no alpha to divide by and becomes 0.
            auto channel = [a](double sum) {
                return static_cast<uint8_t>(a > 0 ? std::lround(std::clamp(sum / a, 0.0, 255.0)) : 0);
            };
            // Alpha is averaged over all pixels of the block, clear ones included: the red and
            // clear pair gives 127.5, rounded to 128.
            pixels[static_cast<size_t>(ty) * targetX + tx] =
                Color32(channel(r), channel(g), channel(b), static_cast<uint8_t>(std::lround(a / count)));
        }
    }
    result->SetPixels32(pixels);
    result->Apply();
    return result;
}
