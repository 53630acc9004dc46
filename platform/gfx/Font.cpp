/*
 * Answers font questions through the shared face cache, so even a glyph or line-height query may
 * open a face and close the least recently used one.
 */
#include "platform/gfx/Font.h"

#include <SDL_ttf.h>

#include "platform/gfx/FontFaces.h"

std::string Font::FilePath(FontId font, bool bold) {
    return FontFaces::File(font, bold).path;
}

bool Font::HasGlyph(FontId font, char32_t codePoint) {
    // Coverage does not vary with pixel size, so one size serves every query.
    TTF_Font* face = FontFaces::Get(font, 16, false);
    return face && TTF_GlyphIsProvided32(face, static_cast<Uint32>(codePoint)) != 0;
}

bool Font::Available() {
    return FontFaces::Get(FontId::Korean, 16, false) != nullptr;
}

int Font::LineHeight(FontId font, int size, bool bold) {
    TTF_Font* face = FontFaces::Get(font, size, bold);
    return face ? TTF_FontLineSkip(face) : 0;
}

void Font::Shutdown() {
    FontFaces::Shutdown();
}
