#include "platform/gfx/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gfx/QuadBlits.h"
#include "platform/gfx/SdlColor.h"
#include "platform/gfx/SdlTextureUploads.h"
#include "platform/gfx/SoftwareBlend.h"
#include "platform/gfx/UvTiling.h"

namespace {
using SdlColor::Channel;

// Rectangles that do not overlap give a size of zero, never a negative one: x ranges 0..10 and
// 20..30 give x0 = 20, x1 = 10 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin());
    const float y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax());
    const float y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    Adopt();
}

SdlRenderer::~SdlRenderer() {
    if (Current() == this) SetCurrent(nullptr);
    DropLayerTarget();
    uploads_.Release();
    copies_.Clear();
    backdrop_.Release();
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

void SdlRenderer::ReplaceTarget(SDL_Renderer* renderer) {
    DropLayerTarget();
    uploads_.Reset();
    copies_.Clear();
    backdrop_.Release();
    screenKnown_ = false;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = renderer;
    surface_ = screen_ = nullptr;
    clips_.clear();
    clipEmpty_ = false;
    Adopt();
}

void SdlRenderer::Adopt() {
    RefreshSize();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // A GPU scales and tints for free; only the software renderer gains from prepared copies.
    SDL_RendererInfo info{};
    prepareCopies_ =
        renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

void SdlRenderer::RefreshSize() {
    int w = 0, h = 0;
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) {
        if (w != width_ || h != height_) {
            screenKnown_ = false;
            copies_.SetScreenSize(w, h);
        }
        width_ = w;
        height_ = h;
    }
}

void SdlRenderer::BeginFrame(Color clear) {
    RefreshSize();
    // A window's software renderer draws into the window's surface, which a resize replaces.
    SDL_Window* window = prepareCopies_ && !surface_ ? SDL_RenderGetWindow(renderer_) : nullptr;
    screen_ = !prepareCopies_ ? nullptr : window ? SDL_GetWindowSurface(window) : surface_;
    ResetCounts();
    clips_.clear();
    clipEmpty_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    under_.valid = false;
    StartFrame(clear);
}

void SdlRenderer::ClearNow(Color clear) {
    if (recording_) {
        record_.SetClear(clear);
        return;
    }
    screenKnown_ = false;
    under_.valid = false;
    SDL_SetRenderDrawColor(renderer_, Channel(clear.r), Channel(clear.g), Channel(clear.b), Channel(clear.a));
    SDL_RenderClear(renderer_);  // the whole target, whatever the clip
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlGpuTexture* SdlRenderer::Prepare(const Texture2D& texture) {
    return uploads_.Prepare(texture);
}

void SdlRenderer::DrawGeometry(const Texture2D* texture, std::span<const Vertex> vertices,
                               std::span<const int> indices) {
    if (clipEmpty_ || vertices.empty() || indices.size() < 3) return;
    if (!inLayer_) Touch();
    if (texture && !Prepare(*texture)) return;
    // Whole triangles with valid indices only; a bad index drops its triangle, not the draw.
    validIndices_.clear();
    const auto count = static_cast<int>(vertices.size());
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        validIndices_.insert(validIndices_.end(), {a, b, c});
    }
    if (validIndices_.empty()) return;
    CountDraw(static_cast<int>(validIndices_.size() / 3));
    if (recording_) {
        record_.Add(texture, TextureKey(texture), ClipBox(), vertices, validIndices_);
        return;
    }
    if (!inLayer_) screenKnown_ = false;
    DrawTriangles(texture, vertices);
}

void SdlRenderer::DrawTriangles(const Texture2D* texture, std::span<const Vertex> vertices) {
    // Rectangles go through texture copies and fills; the rest, in order, through triangles.
    restIndices_.clear();
    RectQuad quad;
    // The draw's opaque fills: what they cover of a fill before them is not filled first.
    opaqueFills_.clear();
    for (size_t t = 0; !texture && t + 5 < validIndices_.size(); t += 6)
        if (QuadBlits::Match(vertices, &validIndices_[t], false, quad) && quad.color.a > 0 &&
            Channel(quad.color.a) == 255)
            opaqueFills_.push_back({t, FillPixels(quad)});
    size_t t = 0;
    for (; t + 5 < validIndices_.size(); t += 6) {
        if (!QuadBlits::Match(vertices, &validIndices_[t], texture != nullptr, quad)) {
            restIndices_.insert(restIndices_.end(), validIndices_.begin() + t, validIndices_.begin() + t + 6);
            continue;
        }
        FlushTriangles(texture, vertices);
        if (texture)
            CopyRect(*texture, quad);
        else
            FillRect(quad, t);
    }
    restIndices_.insert(restIndices_.end(), validIndices_.begin() + t, validIndices_.end());
    FlushTriangles(texture, vertices);
}

uint64_t SdlRenderer::TextureKey(const Texture2D* texture) const {
    if (!texture) return 0;
    const auto* gpu = static_cast<const SdlGpuTexture*>(texture->gpuTexture());
    const uint64_t sampling = (texture->filterMode == FilterMode::Point ? 1 : 0) |
                              (texture->wrapMode == TextureWrapMode::Repeat ? 2 : 0);
    return (gpu->id * 0x9E3779B97F4A7C15ull) ^ (gpu->version << 2) ^ sampling;
}

FrameRecord::Box SdlRenderer::ClipBox() const {
    if (clips_.empty()) return {0, 0, width_, height_};
    const Rect& c = clips_.back();
    const int x0 = static_cast<int>(std::lround(c.xMin())), x1 = static_cast<int>(std::lround(c.xMax()));
    const int y0 = static_cast<int>(std::lround(c.yMin())), y1 = static_cast<int>(std::lround(c.yMax()));
    return {x0, height_ - y1, x1, height_ - y0};
}

void SdlRenderer::SetCaching(bool on) {
    SDL_RendererInfo info{};
    const bool software =
        renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    caching_ = on;
    prepareCopies_ = on && software;
    screenKnown_ = false;
    copies_.Clear();
    backdrop_.Release();
}

void SdlRenderer::FlushTriangles(const Texture2D* texture, std::span<const Vertex> vertices) {
    if (restIndices_.empty()) return;
    SDL_Texture* sdlTexture = texture ? uploads_.Upload(renderer_, *texture) : nullptr;
    if (texture && !sdlTexture) {
        restIndices_.clear();
        return;
    }
    if (texture && UvTiling::NeedsSplit(vertices, restIndices_)) {
        splitVertices_.clear();
        splitIndices_.clear();
        UvTiling::Split(vertices, restIndices_, texture->wrapMode == TextureWrapMode::Repeat, splitVertices_,
                        splitIndices_);
        Submit(sdlTexture, splitVertices_, splitIndices_);
    } else {
        Submit(sdlTexture, vertices, restIndices_);
    }
    restIndices_.clear();
}

SdlRenderer::TargetRect SdlRenderer::FillPixels(const RectQuad& q) const {
    const long x0 = std::lround(q.x0), x1 = std::lround(q.x1), y0 = std::lround(q.y0), y1 = std::lround(q.y1);
    return {static_cast<int>(x0), static_cast<int>(height_ - y1), static_cast<int>(x1 - x0),
            static_cast<int>(y1 - y0)};
}

void SdlRenderer::FillRect(const RectQuad& q, size_t at) {
    const Color& c = q.color;
    if (c.a <= 0) return;
    const TargetRect box = FillPixels(q);
    if (box.w <= 0 || box.h <= 0) return;
    const SDL_Rect r{box.x, box.y, box.w, box.h};
    Uint8 red = Channel(c.r), green = Channel(c.g), blue = Channel(c.b), alpha = Channel(c.a);
    const SDL_Rect painted = Clipped(r);
    if (alpha != 255 && under_.valid && painted.x >= under_.x0 && painted.y >= under_.y0 &&
        painted.x + painted.w <= under_.x1 && painted.y + painted.h <= under_.y1) {
        // Wholly on one opaque colour: blended here as SDL's blended fill would (its colour
        // premultiplied, then each channel mixed in whole steps) and filled opaque, far faster.
        auto mul = [](unsigned a, unsigned b) { return static_cast<Uint8>(a * b / 255); };
        const unsigned keep = 255u - alpha;
        red = static_cast<Uint8>(mul(keep, (under_.rgb >> 16) & 0xff) + mul(red, alpha));
        green = static_cast<Uint8>(mul(keep, (under_.rgb >> 8) & 0xff) + mul(green, alpha));
        blue = static_cast<Uint8>(mul(keep, under_.rgb & 0xff) + mul(blue, alpha));
        alpha = 255;
    }
    SDL_SetRenderDrawColor(renderer_, red, green, blue, alpha);
    // Opaque fills replace pixels, which the software renderer does far faster than blending.
    SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Less what the draw's later opaque fills cover (a glow under its tile): at most a few pieces.
    pieces_.assign(1, box);
    for (const auto& [t, c] : opaqueFills_) {
        if (t <= at || pieces_.empty() || pieces_.size() > kMaxFillPieces) continue;
        const SDL_Rect cover{c.x, c.y, c.w, c.h};
        const size_t count = pieces_.size();
        for (size_t k = 0; k < count; ++k) {
            const TargetRect p = pieces_[k];
            const SDL_Rect piece{p.x, p.y, p.w, p.h};
            SDL_Rect cut{};
            if (!SDL_IntersectRect(&piece, &cover, &cut)) {
                pieces_.push_back(p);
                continue;
            }
            const TargetRect parts[4] = {{p.x, p.y, p.w, cut.y - p.y},
                                         {p.x, cut.y + cut.h, p.w, p.y + p.h - cut.y - cut.h},
                                         {p.x, cut.y, cut.x - p.x, cut.h},
                                         {cut.x + cut.w, cut.y, p.x + p.w - cut.x - cut.w, cut.h}};
            for (const TargetRect& part : parts)
                if (part.w > 0 && part.h > 0) pieces_.push_back(part);
        }
        pieces_.erase(pieces_.begin(), pieces_.begin() + static_cast<long>(count));
    }
    if (pieces_.size() > kMaxFillPieces) pieces_.assign(1, box);
    for (const TargetRect& p : pieces_) {
        const SDL_Rect piece{p.x, p.y, p.w, p.h};
        SDL_RenderFillRect(renderer_, &piece);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // What a copy or fill after it lands on, when it painted all of it in one opaque colour.
    under_.valid = alpha == 255 && pieces_.size() == 1 && pieces_[0].w == r.w && pieces_[0].h == r.h;
    if (!under_.valid) return;
    under_ = {painted.x,
              painted.y,
              painted.x + painted.w,
              painted.y + painted.h,
              (uint32_t(red) << 16) | (uint32_t(green) << 8) | blue,
              true};
}

SDL_Rect SdlRenderer::Clipped(const SDL_Rect& r) const {
    if (!SDL_RenderIsClipEnabled(renderer_)) return r;
    SDL_Rect clip{}, out{};
    SDL_RenderGetClipRect(renderer_, &clip);
    if (!SDL_IntersectRect(&r, &clip, &out)) return {r.x, r.y, 0, 0};
    return out;
}

void SdlRenderer::CopyRect(const Texture2D& texture, const RectQuad& q) {
    const Color& c = q.color;
    if (c.a <= 0) return;
    auto* gpu = static_cast<SdlGpuTexture*>(texture.gpuTexture());
    const bool repeat = texture.wrapMode == TextureWrapMode::Repeat;
    RectQuad quad = q;
    int w = texture.width(), h = texture.height();
    // Each repeat is one copy; a pattern repeated many times is drawn from a pre-tiled texture.
    SDL_Texture* source = nullptr;  // the texture itself is uploaded only when SDL copies from it
    bool tiled = false;
    const float copies = (std::fabs(q.u1 - q.u0) + 1) * (std::fabs(q.v1 - q.v0) + 1);
    if (repeat && copies > kTiledAbove && w <= kTiledSize / 2 && h <= kTiledSize / 2) {
        if (SDL_Texture* pattern = uploads_.Tiled(renderer_, texture)) {
            source = pattern;
            tiled = true;
            quad.u0 /= gpu->tilesX;
            quad.u1 /= gpu->tilesX;
            quad.v0 /= gpu->tilesY;
            quad.v1 /= gpu->tilesY;
            w *= gpu->tilesX;
            h *= gpu->tilesY;
        }
    }
    blits_.clear();
    QuadBlits::Plan(quad, w, h, repeat, blits_);
    SDL_Texture* direct = nullptr;  // chosen at the first copy SDL draws itself
    for (const TexelBlit& b : blits_) {
        const PixelRect dst = ToPixels(b.dst);
        if (dst.w <= 0 || dst.h <= 0) continue;
        const SDL_Rect src{b.sx, b.sy, b.sw, b.sh};
        const SDL_Rect to = ToSdl(dst);
        const bool prepared = prepareCopies_ && CopyPrepared(texture, *gpu, b, to, c, tiled);
        under_.valid = false;
        if (prepared) continue;
        if (!direct) {
            if (!source) source = uploads_.Upload(renderer_, texture);
            if (!source) return;
            direct = DirectCopySource(texture, *gpu, source, c);
        }
        const int flip = (b.flipX ? SDL_FLIP_HORIZONTAL : 0) | (b.flipY ? SDL_FLIP_VERTICAL : 0);
        if (flip == 0 && src.w == to.w && src.h == to.h && screen_) {
            const uint32_t modulation = (uint32_t(Channel(c.a)) << 24) | (uint32_t(Channel(c.r)) << 16) |
                                        (uint32_t(Channel(c.g)) << 8) | Channel(c.b);
            const bool blend = !(gpu->opaque && Channel(c.a) == 255);
            if (SoftwareBlend::CopyToScreen(renderer_, screen_, direct, src, to, blend, modulation)) continue;
        }
        // A plain same-size copy goes straight to the blitter: the software renderer's flipping
        // path makes a temporary surface and a copy of the texels every time.
        if (flip == 0 && src.w == to.w && src.h == to.h)
            SDL_RenderCopy(renderer_, direct, &src, &to);
        else
            SDL_RenderCopyEx(renderer_, direct, &src, &to, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
}

SDL_Texture* SdlRenderer::DirectCopySource(const Texture2D& texture, SdlGpuTexture& gpu,
                                           SDL_Texture* sdlTexture, const Color& c) {
    const bool opaque = gpu.opaque && Channel(c.a) == 255;
    const bool tinted = Channel(c.r) != 255 || Channel(c.g) != 255 || Channel(c.b) != 255;
    const int modulation = (tinted ? 1 : 0) | (Channel(c.a) != 255 ? 2 : 0) | (opaque ? 4 : 0);
    SDL_Texture* source = sdlTexture;
    // A twin of a texture as large as a quarter of the screen (a captured screen fading out) would
    // cost more memory than its rebuilt blit setup costs time.
    const bool small =
        static_cast<long long>(gpu.width) * gpu.height * 4 < static_cast<long long>(width_) * height_;
    if (prepareCopies_ && small && sdlTexture == gpu.texture && gpu.modulation >= 0 &&
        gpu.modulation != modulation) {
        if (SDL_Texture* twin = uploads_.Twin(renderer_, texture)) source = twin;
    } else if (sdlTexture == gpu.texture) {
        gpu.modulation = modulation;
    }
    SDL_SetTextureScaleMode(
        source, texture.filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(source, Channel(c.r), Channel(c.g), Channel(c.b));
    SDL_SetTextureAlphaMod(source, Channel(c.a));
    SDL_SetTextureBlendMode(source, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return source;
}

bool SdlRenderer::CopyPrepared(const Texture2D& texture, const GpuTexture& base, const TexelBlit& b,
                               const SDL_Rect& to, const Color& c, bool tiled) {
    const auto& gpu = static_cast<const SdlGpuTexture&>(base);
    ScaledCopyCache::Request q;
    q.r = Channel(c.r);
    q.g = Channel(c.g);
    q.b = Channel(c.b);
    q.a = Channel(c.a);
    // Same-size copies without flip take SDL's own loops, tinted or not (prepared tinted texts
    // would double the text memory for little gain); tiled repeats stay as they are (their source
    // is the tiled texture, not the texture's own texels).
    if (tiled || (!b.flipX && !b.flipY && b.sw == to.w && b.sh == to.h)) return false;
    const int x0 = std::max(0, to.x), y0 = std::max(0, to.y);
    const int x1 = std::min(width_, to.x + to.w), y1 = std::min(height_, to.y + to.h);
    if (x1 <= x0 || y1 <= y0) return true;
    // Only the part on the screen of a large copy is prepared; a small one is prepared whole, so
    // that one crossing the screen's edge (a tile scrolling in) is prepared once, not every frame.
    // So is one mostly on the screen (a background scaled to cover it): cutting its part out takes
    // a stretch of the whole first, which costs more memory than the part left off.
    const long long area = static_cast<long long>(to.w) * to.h;
    const long long shown = static_cast<long long>(x1 - x0) * (y1 - y0);
    const bool whole =
        area <= kWholeCopyPixels || shown * kMostlyShownParts >= area * (kMostlyShownParts - 1);
    q.texture = &texture;
    q.textureId = gpu.id;
    q.version = gpu.version;
    q.sx = b.sx;
    q.sy = b.sy;
    q.sw = b.sw;
    q.sh = b.sh;
    q.w = to.w;
    q.h = to.h;
    q.keepX = whole ? 0 : x0 - to.x;
    q.keepY = whole ? 0 : y0 - to.y;
    q.keepW = whole ? to.w : x1 - x0;
    q.keepH = whole ? to.h : y1 - y0;
    q.flipX = b.flipX;
    q.flipY = b.flipY;
    q.linear = texture.filterMode != FilterMode::Point;
    q.sourceOpaque = gpu.opaque;
    // A copy that lands wholly on the last opaque fill can be blended over its colour beforehand.
    const SDL_Rect painted = Clipped({x0, y0, x1 - x0, y1 - y0});
    const bool onFill = under_.valid && painted.x >= under_.x0 && painted.y >= under_.y0 &&
                        painted.x + painted.w <= under_.x1 && painted.y + painted.h <= under_.y1;
    const ScaledCopyCache::Copy ready = copies_.Get(renderer_, q, onFill ? &under_.rgb : nullptr);
    if (!ready.texture) return false;
    // A copy with its tint baked in is copied as it is; an untinted one takes the tint now.
    const Uint8 r = ready.modulate ? q.r : 255, g = ready.modulate ? q.g : 255;
    const Uint8 bl = ready.modulate ? q.b : 255, a = ready.modulate ? q.a : 255;
    SDL_SetTextureColorMod(ready.texture, r, g, bl);
    SDL_SetTextureAlphaMod(ready.texture, a);
    SDL_SetTextureBlendMode(
        ready.texture, ready.opaque || (gpu.opaque && q.a == 255) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_Rect at{x0, y0, x1 - x0, y1 - y0};
    const SDL_Rect part{x0 - to.x - q.keepX, y0 - to.y - q.keepY, x1 - x0, y1 - y0};
    const uint32_t modulation = (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | bl;
    const bool blend = !(ready.opaque || (gpu.opaque && q.a == 255));
    if (SoftwareBlend::CopyToScreen(renderer_, screen_, ready.texture, part, at, blend, modulation))
        return true;
    SDL_RenderCopy(renderer_, ready.texture, &part, &at);
    return true;
}

// Rounds edges as FillRect does, so adjacent blits of one rectangle meet exactly.
SdlRenderer::PixelRect SdlRenderer::ToPixels(const Rect& r) const {
    const long x0 = std::lround(r.xMin()), x1 = std::lround(r.xMax());
    const long y0 = std::lround(r.yMin()), y1 = std::lround(r.yMax());
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

// r.y + r.h is the top edge in y-up pixels: with height_ 100, y = 10 and h = 20, SDL's y is 70.
SDL_Rect SdlRenderer::ToSdl(const PixelRect& r) const {
    return {r.x, height_ - (r.y + r.h), r.w, r.h};
}

void SdlRenderer::Submit(SDL_Texture* texture, std::span<const Vertex> vertices,
                         std::span<const int> indices) {
    if (indices.empty()) return;
    under_.valid = false;
    sdlVertices_.resize(vertices.size());
    const auto h = static_cast<float>(height_);
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex& s = sdlVertices_[i];
        s.position = {v.position.x, h - v.position.y};
        s.color = {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)};
        // Clamped: some SDL backends read outside the texture for coordinates beyond its edge.
        s.tex_coord = {std::clamp(v.uv.x, 0.0f, 1.0f), 1.0f - std::clamp(v.uv.y, 0.0f, 1.0f)};
    }
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(renderer_, texture, sdlVertices_.data(), static_cast<int>(sdlVertices_.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

// The first clip is cut to the screen and each later one to its parent, so the top of the stack
// alone describes the visible area.
void SdlRenderer::PushClip(const Rect& screenRect) {
    const Rect screen(0, 0, static_cast<float>(width_), static_cast<float>(height_));
    const Rect base = clips_.empty() ? screen : clips_.back();
    clips_.push_back(Intersect(base, screenRect));
    ApplyClip();
}

void SdlRenderer::PopClip() {
    // A pop without a matching push is ignored.
    if (clips_.empty()) return;
    clips_.pop_back();
    ApplyClip();
}

void SdlRenderer::ApplyClip() {
    // Cleared first so that drawing resumes once an empty clip has been popped.
    clipEmpty_ = false;
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& c = clips_.back();
    const long x0 = std::lround(c.xMin()), x1 = std::lround(c.xMax());
    const long y0 = std::lround(c.yMin()), y1 = std::lround(c.yMax());
    if (x1 <= x0 || y1 <= y0) {
        // SDL treats an empty clip rectangle as no clipping in some backends: skip draws instead.
        clipEmpty_ = true;
        // SDL keeps its earlier clip here, which has no effect because DrawGeometry returns while
        // clipEmpty_ is set.
        return;
    }
    const SDL_Rect r{static_cast<int>(x0), static_cast<int>(height_ - y1), static_cast<int>(x1 - x0),
                     static_cast<int>(y1 - y0)};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::EndFrame() {
    FinishFrame();
    SDL_RenderFlush(renderer_);
    copies_.EndFrame();
}

std::shared_ptr<Texture2D> SdlRenderer::ReadPixels() {
    if (width_ <= 0 || height_ <= 0) return nullptr;
    auto texture = Texture2D::Create(width_, height_, TextureFormat::RGB24);
    if (!ReadPixels(Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_)), *texture, 0, 0))
        return nullptr;
    texture->Apply();
    return texture;
}

bool SdlRenderer::ReadPixels(const Rect& screenRect, Texture2D& dst, int dstX, int dstY) {
    Resolve();
    const long x0 = std::max(0L, std::lround(screenRect.xMin()));
    const long y0 = std::max(0L, std::lround(screenRect.yMin()));
    const long x1 = std::min(static_cast<long>(width_), std::lround(screenRect.xMax()));
    const long y1 = std::min(static_cast<long>(height_), std::lround(screenRect.yMax()));
    if (x1 <= x0 || y1 <= y0) return false;
    const int w = static_cast<int>(x1 - x0), h = static_cast<int>(y1 - y0);
    // Source rectangles that started below the screen edge keep their offset inside dst.
    const int offX = dstX + static_cast<int>(x0 - std::lround(screenRect.xMin()));
    const int offY = dstY + static_cast<int>(y0 - std::lround(screenRect.yMin()));
    // A band of rows at a time: a whole screen read back is not staged twice.
    const int band = std::max(1, kReadBackTexels / w);
    std::vector<Color32> rows;
    for (int top = 0; top < h; top += band) {
        const int n = std::min(band, h - top);
        rows.resize(static_cast<size_t>(w) * n);
        const SDL_Rect r{static_cast<int>(x0), static_cast<int>(height_ - y1) + top, w, n};
        if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, rows.data(), w * 4) != 0)
            return false;
        for (Color32& c : rows) c.a = 255;  // the screen is opaque
        for (int row = 0; row < n; ++row)
            dst.SetPixelRow32(offX, offY + (h - 1 - (top + row)),
                              std::span<const Color32>(rows).subspan(static_cast<size_t>(row) * w, w));
    }
    return true;
}
