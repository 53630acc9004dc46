#pragma once
#include <cstddef>
#include <string>

#include "platform/gfx/TextRenderer.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

// How a line of text becomes glyphs. SDL_ttf shapes each run with HarfBuzz, but the CJK faces place
// no combining marks and lack many accented Latin letters ("ř", "ł"): a decomposed "ř" would put
// its caron over the next letter. So text is first composed (canonical composition, NFC: "r" and a
// combining caron become "ř", conjoining jamo a Hangul syllable, a kana and a voicing mark one
// kana), and any character or mark cluster the face still cannot draw is drawn in the mark
// fallback face, on the same baseline.
class TextShaping {
public:
    // The text in composed form (invalid UTF-8 bytes pass through unchanged).
    static std::string Compose(const std::string& utf8);
    // Byte length of the character at i together with the combining marks that follow it: a line
    // is never broken inside it.
    static size_t ClusterLength(const std::string& utf8, size_t i);
    // The width in pixels of a composed line in `font` (of the style's face).
    static int Width(TTF_Font* font, const TextStyle& style, const std::string& line);
    // The line drawn in white with coverage in alpha (ARGB8888), or none for an empty line.
    static SDL_Surface* Render(TTF_Font* font, const TextStyle& style, const std::string& line);
};
