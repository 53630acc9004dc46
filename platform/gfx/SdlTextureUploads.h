#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/Texture2D.h"

struct SDL_Renderer;
struct SDL_Texture;

// A texture's copy in one SDL renderer, owned by the texture.
struct SdlGpuTexture : GpuTexture {
    SDL_Texture* texture = nullptr;
    uint64_t id = 0;  // unique for the run, so a freed texture's address never matches another
    std::weak_ptr<int> owner;
    uint64_t version = 0;          // of the texels opaque was found for
    uint64_t uploadedVersion = 0;  // of the texels in texture
    int width = 0;
    int height = 0;
    bool opaque = false;  // every texel has alpha 255: copies need no blending
    // The texture repeated tilesX × tilesY times, for wide repeats of small patterns.
    SDL_Texture* tiled = nullptr;
    int tilesX = 1, tilesY = 1;
    uint64_t tiledVersion = 0;
    // The same texels once more, for a texture SDL copies with two kinds of tint in turn (a text and
    // its shadow): the software renderer rebuilds, and allocates, a texture's blit setup whenever
    // its colour, alpha or blend modulation switches on or off. Each copy keeps one kind.
    SDL_Texture* twin = nullptr;
    uint64_t twinVersion = 0;
    int modulation = -1;  // the kind the texture itself last drew with, none yet
    ~SdlGpuTexture() override;
};

// Uploads textures into one SDL renderer when first drawn and again after each Apply.
class SdlTextureUploads {
public:
    static constexpr int kTiledSize = 256;

    // A new target renderer: textures forget the copies they hold for the old one.
    void Reset() { alive_ = std::make_shared<int>(0); }
    // The renderer is going away: its textures are freed with it, never by their owners.
    void Release() { alive_.reset(); }
    // The texture's record in this renderer, brought up to date with its texels; none when the
    // texture is empty. Its SDL copy is made by Upload: the software renderer draws stretched
    // pictures (backgrounds) from prepared copies only, and never needs the original.
    SdlGpuTexture* Prepare(const Texture2D& texture);
    // The texture's up-to-date SDL copy, or none when it cannot be made. Call after Prepare.
    SDL_Texture* Upload(SDL_Renderer* renderer, const Texture2D& texture);
    // The texture repeated to about kTiledSize texels a side, made on first use after each Apply.
    SDL_Texture* Tiled(SDL_Renderer* renderer, const Texture2D& texture);
    // The texture's twin, made on first use and refreshed after each Apply.
    SDL_Texture* Twin(SDL_Renderer* renderer, const Texture2D& texture);
    int uploadCount() const { return uploads_; }

    // The sw × sh texels at (sx, sy) (rows counted from the top) in SDL's row order and ARGB8888,
    // every SDL renderer's native format (the software triangle filler converts no other).
    static void Rows(const Texture2D& texture, int sx, int sy, int sw, int sh, std::vector<uint32_t>& out);

private:
    // Writes the texture's texels into an SDL texture of its size.
    void Fill(SDL_Texture* target, const Texture2D& texture);
    // Staging buffers above this many texels are released after use.
    static constexpr size_t kKeptStagingTexels = 256 * 256;

    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::vector<uint32_t> rows_;
    int uploads_ = 0;
};
