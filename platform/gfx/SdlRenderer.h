#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/gfx/FrameRecord.h"
#include "platform/gfx/QuadBlits.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/ScaledCopyCache.h"
#include "platform/gfx/SdlBackdrop.h"
#include "platform/gfx/SdlTextureUploads.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

// The renderer over an SDL_Renderer (a window's or a software surface's). Textures are uploaded
// when first drawn and again after each Apply.
struct SDL_Rect;

class SdlRenderer : public Renderer {
public:
    // Takes ownership of renderer.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    SDL_Renderer* sdl() const { return renderer_; }
    // Draws into another SDL renderer from now on (a resized surface); the old one is destroyed
    // and textures are uploaded again when next drawn.
    void ReplaceTarget(SDL_Renderer* renderer);
    // Re-reads the output size (after the window or surface changed).
    void RefreshSize();
    // The surface a software renderer draws into, when it was made over one: prepared copies are
    // then blended into it directly, faster than SDL does.
    void SetScreenSurface(SDL_Surface* surface) { surface_ = surface; }

    int width() const override { return width_; }
    int height() const override { return height_; }
    void BeginFrame(Color clear) override;
    void DrawGeometry(const Texture2D* texture, std::span<const Vertex> vertices,
                      std::span<const int> indices) override;
    void PushClip(const Rect& screenRect) override;
    void PopClip() override;
    void EndFrame() override;
    std::shared_ptr<Texture2D> ReadPixels() override;
    bool ReadPixels(const Rect& screenRect, Texture2D& dst, int dstX, int dstY) override;
    void ClearNow(Color clear) override;
    bool DrawLayer(Texture2D& picture, int width, int height, const std::function<void(Renderer&)>& draw,
                   bool begin = true, bool end = true) override;
    bool layersPayOff() const override { return prepareCopies_; }
    // Textures uploaded (created or refreshed) since start.
    int uploadCount() const { return uploads_.uploadCount(); }
    // Copies prepared at their drawn size and tint (software renderer only).
    const ScaledCopyCache& preparedCopies() const { return copies_; }
    // Prepared copies and redrawing only what changed (on by default for the software renderer);
    // off, every draw goes to SDL as it comes, for comparisons.
    void SetCaching(bool on);
    // The target no longer shows the last frame (a window surface made anew): the next frame is
    // drawn in full.
    void InvalidateScreen() { screenKnown_ = false; }
    // Pixels drawn again by the last recorded frame (the whole screen when it was drawn in full).
    long long redrawnPixels() const { return redrawn_; }
    // Leading draws of the last recorded frame that came from the composed backdrop.
    size_t backdropDraws() const { return backdropDraws_; }

private:
    // Target pixels, origin top-left.
    struct TargetRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    // Whole screen pixels, y up.
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const PixelRect&) const = default;
    };

    void Adopt();
    void BeginRecorded() override;
    void EndRecorded() override;
    void DropLayerTarget();
    // Keeps the prepared copies of what the recorded frame shows (drawn in it or not).
    void KeepShownCopies();
    // Draws only the recorded frame's new triangles over the screen, which shows all the others.
    void DrawAppended();
    // Draws the recorded frame's draws first to last (exclusive) whole, into the current target.
    void DrawRange(size_t first, size_t last);
    // Draws validIndices_ of vertices.
    void DrawTriangles(const Texture2D* texture, std::span<const Vertex> vertices);
    uint64_t TextureKey(const Texture2D* texture) const;
    FrameRecord::Box ClipBox() const;
    SdlGpuTexture* Prepare(const Texture2D& texture);
    // Draws one copy from a prepared texture; false when it is to be drawn directly.
    // The texture SDL copies from with the tint c set: the texture itself, or its twin when the
    // texture last drew with another kind of modulation.
    SDL_Texture* DirectCopySource(const Texture2D& texture, SdlGpuTexture& gpu, SDL_Texture* sdlTexture,
                                  const Color& c);
    bool CopyPrepared(const Texture2D& texture, const GpuTexture& gpu, const TexelBlit& blit,
                      const SDL_Rect& to, const Color& color, bool tiled);
    void ApplyClip();
    void FlushTriangles(const Texture2D* texture, std::span<const Vertex> vertices);
    // The target pixels a rectangle fill paints (before clipping).
    TargetRect FillPixels(const RectQuad& quad) const;
    // Fills the quad at index `at` of validIndices_.
    void FillRect(const RectQuad& quad, size_t at);
    void CopyRect(const Texture2D& texture, const RectQuad& quad);
    void Submit(SDL_Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);
    // The part of r (target pixels, origin top-left) that SDL's clip lets through.
    SDL_Rect Clipped(const SDL_Rect& r) const;
    PixelRect ToPixels(const Rect& r) const;
    SDL_Rect ToSdl(const PixelRect& r) const;

    static constexpr int kTiledSize = SdlTextureUploads::kTiledSize;
    static constexpr float kTiledAbove = 12;                // copies before a pre-tiled texture is used
    static constexpr long long kWholeCopyPixels = 1 << 20;  // prepared copies up to this are made whole
    static constexpr long long kMostlyShownParts = 4;       // and those with no more than 1 in 4 off screen
    static constexpr int kReadBackTexels = 256 * 256;       // read back from the screen at a time

    SDL_Renderer* renderer_;
    SDL_Surface* surface_ = nullptr;  // given by the owner of a software renderer's surface
    SDL_Surface* screen_ = nullptr;   // this frame's surface of a software renderer, when known
    SdlTextureUploads uploads_;
    int width_ = 0;
    int height_ = 0;
    std::vector<Rect> clips_;
    bool clipEmpty_ = false;
    std::vector<SDL_Vertex> sdlVertices_;
    std::vector<int> validIndices_;
    std::vector<int> restIndices_;
    std::vector<TexelBlit> blits_;
    std::vector<std::pair<size_t, TargetRect>> opaqueFills_;
    std::vector<TargetRect> pieces_;
    static constexpr size_t kMaxFillPieces = 8;
    std::vector<Vertex> splitVertices_;
    std::vector<int> splitIndices_;
    // The software renderer keeps its surface from frame to frame: whole frames are recorded and
    // only what changed since the last one is drawn again.
    bool caching_ = true;
    bool prepareCopies_ = false;
    bool recording_ = false;
    bool inLayer_ = false;  // drawing into a layer's picture, not the screen
    // A picture being drawn in parts: its target and which picture, of what size, it is for.
    SDL_Texture* layerTarget_ = nullptr;
    const Texture2D* layerFor_ = nullptr;
    int layerW_ = 0, layerH_ = 0;
    bool screenKnown_ = false;  // the target shows the last recorded frame
    long long redrawn_ = 0;
    size_t backdropDraws_ = 0;
    // Copies prepared by the frame before last's end: how busy the last frame was.
    size_t preparedAtLastFrame_ = 0;
    static constexpr size_t kBusyPreparedCopies = 16;
    // The pixels the last opaque fill painted and its colour (0xRRGGBB), while nothing else drew:
    // a copy wholly inside it is known to land on that one colour.
    struct UnderFill {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        uint32_t rgb = 0;
        bool valid = false;
    };
    UnderFill under_;
    FrameRecord record_;
    std::vector<uint64_t> shownIds_;  // of the textures the recorded frame draws
    ScaledCopyCache copies_;
    SdlBackdrop backdrop_;
};
