#pragma once
#include <string>

#include "platform/gfx/Font.h"

typedef struct _TTF_Font TTF_Font;

// The open SDL_ttf fonts: one per face and weight, opened once and set to the pixel size each Get
// asks for (a collection of CJK faces costs milliseconds and megabytes per open). A pointer is
// valid until Shutdown, at the size of the last Get for its face. Font files are read through a
// read-only mapping, so the glyph loads after each size change cost no system calls.
class FontFaces {
public:
    struct FaceFile {
        std::string path;
        int index = 0;
        bool syntheticBold = false;  // no bold file: the regular face is emboldened
    };

    static const FaceFile& File(FontId font, bool bold);
    static TTF_Font* Get(FontId font, int size, bool bold);
    // A face with the Latin letters and the placement of combining marks the CJK faces lack
    // ("ř", "ł", stacked accents), for the characters a game face cannot draw; none when no such
    // font is installed.
    static TTF_Font* GetMarkFallback(int size, bool bold);
    static void Shutdown();
};
