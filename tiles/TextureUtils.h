#pragma once
#include <memory>

class Texture2D;

// The two texture operations the tile editor and the custom-tile records share.
class TextureUtils {
public:
    // A new ARGB32 texture of that size, point filtered, every pixel opaque white, uploaded.
    static std::shared_ptr<Texture2D> GetWhiteTexture(int width, int height);
    // A new ARGB32 copy of `texture` scaled to targetX × targetY, uploaded. Shrinking averages every
    // source pixel under a target pixel, so a photo keeps its colours instead of a few sampled dots.
    static std::shared_ptr<Texture2D> Resize(const Texture2D& texture, int targetX, int targetY);
};
