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

// UTF-8 text drawn into textures with white glyphs over transparent pixels (tint with vertex colour).
// Lines are aligned left/centre/right inside the texture; PlaceInRect applies the vertical part.
class TextRenderer {
public:
    // The text as a texture, from the cache when the same text and style were drawn recently;
    // none for empty text or when no font is available.
    static std::shared_ptr<Texture2D> Render(const std::string& utf8, const TextStyle& style);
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
