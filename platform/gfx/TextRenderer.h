#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Texture2D.h"

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextStyle {
    FontId font = FontId::Korean;
    int fontSize = 32;  // pixels
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float wrapWidth = 0;       // pixels; 0 keeps each line on one line
    float lineSpacing = 1.0f;  // multiple of the font's line height
    constexpr bool operator==(const TextStyle&) const = default;
};

// The colour glyphs are drawn in: from top at the texture's first row to bottom at its last (one
// colour when both are the same); glyph coverage multiplies the alpha.
struct TextInk {
    Color32 top{255, 255, 255, 255};
    Color32 bottom{255, 255, 255, 255};
    constexpr bool operator==(const TextInk&) const = default;
    // The colour of pixel row `row` (counted from the top) of `rows`, as a vertex-coloured quad
    // interpolates it at the row's centre.
    Color32 At(int row, int rows) const;
    // Coverage (0..255) at a pixel in that colour, RGB kept where coverage is zero so that
    // filtering at glyph edges never darkens the edge.
    Color32 Paint(uint8_t coverage, int row, int rows) const;
};

// UTF-8 text drawn into textures with glyphs in an ink over transparent pixels: white by default (to
// be tinted with vertex colours) or already in its colour, which the software renderer copies far
// faster than it tints. Lines are aligned left/centre/right inside the texture; PlaceInRect applies
// the vertical part.
class TextRenderer {
public:
    // The text as a texture, from the cache when the same text, style and ink were drawn recently;
    // none for empty text or when no font is available.
    static std::shared_ptr<Texture2D> Render(const std::string& utf8, const TextStyle& style,
                                             const TextInk& ink = {});
    // The size in pixels the rendered texture has (preferred width and height).
    static Vector2 Measure(const std::string& utf8, const TextStyle& style);
    // Where a text texture of the given size goes inside rect (screen pixels, y up) for an anchor.
    static Rect PlaceInRect(Vector2 textSize, const Rect& rect, TextAnchor alignment);

    // The cache keeps at most this many textures, dropping the least recently used.
    static void SetCacheCapacity(std::size_t entries);
    static std::size_t cacheSize();
    static void ClearCache();
    // Textures drawn since start (cache misses), for tests and benchmarks.
    static std::size_t renderCount();
};
