#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/gfx/TextRenderer.h"
#include "platform/gfx/Texture2D.h"

typedef struct _TTF_Font TTF_Font;

// The characters of changing numbers (a score, a combo, a counter) drawn once per face, size and
// ink into one texture, side by side; each new value is laid out from it instead of being drawn
// and cached as a text of its own.
class GlyphStrip {
public:
    // The characters a strip holds.
    static constexpr std::string_view kCharacters = "0123456789,.:+-%/x";

    // One character of a laid-out text: its columns in the strip and its pen position in the text.
    struct Placed {
        int column = 0;
        int width = 0;
        int penX = 0;
    };

    // The strip for a style's face, size and weight; none when no font can be opened.
    static GlyphStrip* For(const TextStyle& style);
    // Lays a one-line text out as the shaped text would be (its width measured); false when a
    // character is not in the strip or the characters do not add up to the shaped text (kerned).
    bool Layout(std::string_view text, std::vector<Placed>& out, int& width);
    int height() const { return height_; }
    int textureWidth() const { return textureWidth_; }
    // The strip in an ink (a few inks are kept per strip).
    std::shared_ptr<Texture2D> Texture(const TextInk& ink);

    // Strips made so far and kept now (for tests and benchmarks).
    static std::size_t stripCount();
    static void ClearAll();

    // Made by For, with the face opened at the style's size.
    GlyphStrip(TTF_Font* font, const TextStyle& style);

private:
    struct Cell {
        int column = -1;  // -1: the character cannot be drawn from the strip
        int width = 0;
        int advance64 = 0;  // in 64ths of a pixel
    };
    static int Index(char c);
    // Draws every character's coverage into coverage_; false when no font can be opened.
    bool DrawCoverage();

    TextStyle style_;
    std::vector<Cell> cells_;
    int height_ = 0;
    int textureWidth_ = 0;
    // The characters' coverage, rows from the top, drawn once for the first ink: each further ink
    // paints from it.
    std::vector<uint8_t> coverage_;
    struct Inked {
        TextInk ink;
        std::shared_ptr<Texture2D> texture;
    };
    std::vector<Inked> inks_;  // most recently used first
};
