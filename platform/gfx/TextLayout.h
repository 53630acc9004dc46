#pragma once
#include <string>
#include <vector>

#include "platform/gfx/TextRenderer.h"

typedef struct _TTF_Font TTF_Font;

// Lines of a text broken for a style: at newlines, and when wrapping at spaces and between CJK
// characters (a word longer than the width is broken between characters).
struct TextLayout {
    struct Line {
        std::string text;
        int width = 0;
    };
    std::vector<Line> lines;
    int width = 0;        // widest line
    int height = 0;       // first line's height plus the spacing of each further line
    int lineAdvance = 0;  // pixels from one line's top to the next

    static TextLayout Build(TTF_Font* font, const std::string& utf8, const TextStyle& style);
};
