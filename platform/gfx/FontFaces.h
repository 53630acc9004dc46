#pragma once
#include <string>

#include "platform/gfx/Font.h"

typedef struct _TTF_Font TTF_Font;

// The open SDL_ttf fonts, by face, pixel size and weight. At most kMaxOpen stay open; the least
// recently used is closed first. Pointers stay valid until the next Get or Shutdown.
class FontFaces {
public:
    static constexpr size_t kMaxOpen = 24;

    struct FaceFile {
        std::string path;
        int index = 0;
        bool syntheticBold = false;  // no bold file: the regular face is emboldened
    };

    static const FaceFile& File(FontId font, bool bold);
    static TTF_Font* Get(FontId font, int size, bool bold);
    static void Shutdown();
};
