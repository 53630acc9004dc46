#pragma once
#include <string>

// The font faces the game can pick per language. Both render Latin, Hangul and Kana/Kanji;
// they differ in the regional glyph shapes of shared characters.
enum class FontId { Japanese = 0, Korean = 1 };

// Font files and glyph coverage. Fonts are found through fontconfig on first use.
class Font {
public:
    // The font file used for a face (empty when no font was found).
    static std::string FilePath(FontId font, bool bold);
    // Whether the face has a real glyph for the code point (not the missing-glyph box).
    static bool HasGlyph(FontId font, char32_t codePoint);
    // Whether any font could be opened; text draws nothing without one.
    static bool Available();
    // Line height in pixels at the given size.
    static int LineHeight(FontId font, int size, bool bold = false);
    // Closes every open font (end of program, tests).
    static void Shutdown();
};
