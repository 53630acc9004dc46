#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/gfx/SdlRenderer.h"

// Layers: drawing into an offscreen picture through the same uploads and prepared copies as the
// screen, read back once into a texture that is then drawn like any other.

namespace {
// Drawing with SDL's blending onto transparent black leaves colours multiplied by their coverage;
// dividing them out again gives the straight alpha every other texture has.
Color32 Straight(Color32 c) {
    if (c.a == 255 || c.a == 0) return c.a == 0 ? Color32() : c;
    auto out = [a = c.a](uint8_t v) { return static_cast<uint8_t>(std::min(255, (v * 255 + a / 2) / a)); };
    return {out(c.r), out(c.g), out(c.b), c.a};
}
}  // namespace

void SdlRenderer::DropLayerTarget() {
    if (layerTarget_) SDL_DestroyTexture(layerTarget_);
    layerTarget_ = nullptr;
    layerFor_ = nullptr;
}

bool SdlRenderer::DrawLayer(Texture2D& picture, int width, int height,
                            const std::function<void(Renderer&)>& draw, bool begin, bool end) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    const bool continues = layerTarget_ && layerFor_ == &picture && layerW_ == width && layerH_ == height;
    if (!begin && !continues) return false;
    if (begin) {
        DropLayerTarget();
        layerTarget_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        layerFor_ = &picture;
        layerW_ = width;
        layerH_ = height;
    }
    SDL_Texture* target = layerTarget_;
    SDL_Texture* screen = SDL_GetRenderTarget(renderer_);
    if (!target || SDL_SetRenderTarget(renderer_, target) != 0) {
        DropLayerTarget();
        return false;
    }
    // The screen's frame state is set aside: the picture has its own size and no clip, and its
    // draws go straight into it, whether or not the screen's frame is being recorded.
    std::vector<Rect> clips;
    clips.swap(clips_);
    const bool recording = std::exchange(recording_, false);
    const bool inLayer = std::exchange(inLayer_, true);
    const int screenW = std::exchange(width_, width), screenH = std::exchange(height_, height);
    clipEmpty_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (begin) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
    }
    // What the picture is drawn from is drawn again at rest, once the picture is done with.
    copies_.SetKeeping(true);
    draw(*this);
    copies_.SetKeeping(false);

    // Read in the target's own format, which SDL copies without converting.
    std::vector<uint32_t> rows(end ? static_cast<size_t>(width) * height : 0);
    if (end) picture.Reinitialize(width, height);
    if (end &&
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, rows.data(), width * 4) == 0) {
        std::vector<Color32> pixels(rows.size());
        for (int y = 0; y < height; ++y) {
            const uint32_t* from = &rows[static_cast<size_t>(height - 1 - y) * width];
            Color32* to = &pixels[static_cast<size_t>(y) * width];
            for (int x = 0; x < width; ++x) {
                const uint32_t p = from[x];
                to[x] = Straight(Color32(static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                                         static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 24)));
            }
        }
        picture.SetPixels32(pixels);
    }
    SDL_SetRenderTarget(renderer_, screen);
    if (end) {
        picture.Apply();
        DropLayerTarget();
    }
    width_ = screenW;
    height_ = screenH;
    inLayer_ = inLayer;
    recording_ = recording;
    clips_.swap(clips);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ApplyClip();
    return true;
}
