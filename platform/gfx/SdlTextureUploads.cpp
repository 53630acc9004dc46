/*
 * Keeps SDL copies of a Texture2D's texels and refreshes them when the texture's version number
 * changes. Prepare comes first: it attaches an SdlGpuTexture record to the texture, and Upload,
 * Tiled and Twin then cast that record without checking it. Each of those three creates its SDL
 * texture on demand, converts texels through Rows and stores the version it copied. Fill and Tiled
 * share the staging buffer rows_, so its contents last only until the next conversion.
 */
#include "platform/gfx/SdlTextureUploads.h"

#include <SDL.h>

#include <algorithm>

namespace {
// Starts at 1, so the 0 of a default record is never an id handed out here.
uint64_t g_nextTextureId = 1;
}  // namespace

SdlGpuTexture::~SdlGpuTexture() {
    // A destroyed renderer has already freed its textures.
    if (owner.expired()) return;
    // The three copies are made independently, so some of them can still be null here.
    if (texture) SDL_DestroyTexture(texture);
    if (tiled) SDL_DestroyTexture(tiled);
    if (twin) SDL_DestroyTexture(twin);
}

// Nothing here clips the rectangle, so the caller keeps it inside the texture. With h = 4, sy = 0
// and row = 0, the source row is 3, the last one stored.
void SdlTextureUploads::Rows(const Texture2D& texture, int sx, int sy, int sw, int sh,
                             std::vector<uint32_t>& out) {
    const int w = texture.width(), h = texture.height();
    const auto& pixels = texture.GetPixels32();
    out.resize(static_cast<size_t>(sw) * sh);
    for (int row = 0; row < sh; ++row) {
        // Texture rows run bottom-up, SDL's top-down.
        const Color32* src = &pixels[static_cast<size_t>(h - 1 - (sy + row)) * w + sx];
        uint32_t* dst = &out[static_cast<size_t>(row) * sw];
        // Alpha goes in the top byte: a = 255, r = 16, g = 32, b = 48 packs to 0xFF102030.
        for (int x = 0; x < sw; ++x)
            dst[x] = (uint32_t{src[x].a} << 24) | (uint32_t{src[x].r} << 16) | (uint32_t{src[x].g} << 8) |
                     src[x].b;
    }
}

void SdlTextureUploads::Fill(SDL_Texture* target, const Texture2D& texture) {
    // A band of rows at a time: a screen-sized texture (a captured screen) is not staged whole.
    const int w = texture.width(), h = texture.height();
    // A width of 1000 gives bands of 65536 / 1000 = 65 rows. Above 65536 the quotient is 0, and
    // max keeps the loop moving one row at a time.
    const int band = std::max(1, static_cast<int>(kKeptStagingTexels) / w);
    for (int y = 0; y < h; y += band) {
        const int rows = std::min(band, h - y);
        Rows(texture, 0, y, w, rows, rows_);
        const SDL_Rect area{0, y, w, rows};
        SDL_UpdateTexture(target, &area, rows_.data(), w * 4);
    }
    // Only a row wider than the limit gets here. The swap frees the memory, where clear() would
    // keep the capacity.
    if (rows_.size() > kKeptStagingTexels) std::vector<uint32_t>().swap(rows_);
}

SdlGpuTexture* SdlTextureUploads::Prepare(const Texture2D& texture) {
    const int w = texture.width(), h = texture.height();
    if (w <= 0 || h <= 0) return nullptr;
    auto* gpu = dynamic_cast<SdlGpuTexture*>(texture.gpuTexture());
    // A record made before Reset holds another token, so it is replaced even when its size still
    // matches.
    const bool ours = gpu && gpu->owner.lock() == alive_;
    if (!ours || gpu->width != w || gpu->height != h) {
        auto fresh = std::make_unique<SdlGpuTexture>();
        fresh->id = g_nextTextureId++;
        fresh->owner = alive_;
        fresh->width = w;
        fresh->height = h;
        // Taken before the move below, which leaves fresh null.
        gpu = fresh.get();
        texture.SetGpuTexture(std::move(fresh));
    }
    // The alpha scan can visit every texel, so its answer is kept until the version changes.
    if (gpu->version != texture.version()) {
        const auto& pixels = texture.GetPixels32();
        gpu->opaque = std::all_of(pixels.begin(), pixels.end(), [](const Color32& p) { return p.a == 255; });
        gpu->version = texture.version();
    }
    return gpu;
}

namespace {
// The software renderer's streaming textures are its surfaces as they are, and can be read, so
// copies from them can be blended into the screen directly; a GPU keeps static ones.
SDL_Texture* CreateTexture(SDL_Renderer* renderer, int w, int h) {
    SDL_RendererInfo info{};
    // A failed query counts as not software and gives a static texture.
    const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    return SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                             software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
}
}  // namespace

SDL_Texture* SdlTextureUploads::Upload(SDL_Renderer* renderer, const Texture2D& texture) {
    auto& gpu = static_cast<SdlGpuTexture&>(*texture.gpuTexture());
    const int w = gpu.width, h = gpu.height;
    if (!gpu.texture) {
        gpu.texture = CreateTexture(renderer, w, h);
        if (!gpu.texture) return nullptr;
        SDL_SetTextureBlendMode(gpu.texture, SDL_BLENDMODE_BLEND);
        gpu.uploadedVersion = texture.version() - 1;  // anything but the current texels
    }
    if (gpu.uploadedVersion != texture.version()) {
        Fill(gpu.texture, texture);
        gpu.uploadedVersion = texture.version();
        ++uploads_;
    }
    // Set outside the version check, so a changed filterMode takes effect without a new upload.
    SDL_SetTextureScaleMode(
        gpu.texture, texture.filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return gpu.texture;
}

SDL_Texture* SdlTextureUploads::Tiled(SDL_Renderer* renderer, const Texture2D& texture) {
    auto& gpu = static_cast<SdlGpuTexture&>(*texture.gpuTexture());
    if (gpu.tiled && gpu.tiledVersion == texture.version()) return gpu.tiled;
    const int w = texture.width(), h = texture.height();
    // Whole repeats only: a width of 64 gives 4, 100 gives 2 (200 texels) and 300 gives 1.
    const int kx = std::max(1, kTiledSize / w), ky = std::max(1, kTiledSize / h);
    // An outdated tiled texture is refilled, not remade: Prepare replaces the whole record when
    // the size changes, so the repeat counts still hold.
    if (!gpu.tiled) {
        gpu.tiled = CreateTexture(renderer, w * kx, h * ky);
        if (!gpu.tiled) return nullptr;
        gpu.tilesX = kx;
        gpu.tilesY = ky;
    }
    // The pattern is converted once, then repeated by the modulo below: with w = 64, x = 70 reads
    // column 6.
    Rows(texture, 0, 0, w, h, rows_);
    std::vector<uint32_t> big(static_cast<size_t>(w) * kx * h * ky);
    for (int y = 0; y < h * ky; ++y)
        for (int x = 0; x < w * kx; ++x)
            big[static_cast<size_t>(y) * w * kx + x] = rows_[static_cast<size_t>(y % h) * w + x % w];
    SDL_UpdateTexture(gpu.tiled, nullptr, big.data(), w * kx * 4);
    if (rows_.size() > kKeptStagingTexels) std::vector<uint32_t>().swap(rows_);
    SDL_SetTextureBlendMode(gpu.tiled, SDL_BLENDMODE_BLEND);
    gpu.tiledVersion = texture.version();
    return gpu.tiled;
}

SDL_Texture* SdlTextureUploads::Twin(SDL_Renderer* renderer, const Texture2D& texture) {
    auto& gpu = static_cast<SdlGpuTexture&>(*texture.gpuTexture());
    if (gpu.twin && gpu.twinVersion == texture.version()) return gpu.twin;
    const int w = texture.width(), h = texture.height();
    if (!gpu.twin) {
        gpu.twin = CreateTexture(renderer, w, h);
        if (!gpu.twin) return nullptr;
    }
    Fill(gpu.twin, texture);
    gpu.twinVersion = texture.version();
    return gpu.twin;
}
