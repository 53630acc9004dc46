#include "platform/gfx/ScaledCopyCache.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/gfx/SdlTextureUploads.h"
#include "platform/gfx/Texture2D.h"

namespace {
// Stretching beyond this many destination pixels is left to SDL (it would need a huge temporary).
constexpr long long kMaxStretchPixels = 16ll << 20;
// Staging buffers above this many texels are released after use.
constexpr size_t kKeptStagingTexels = 256 * 256;

// SDL's colour and alpha modulation, so prepared copies match what it draws from the original.
inline uint32_t Modulate(uint32_t p, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    const uint32_t pa = (p >> 24) * a / 255, pr = ((p >> 16) & 0xff) * r / 255;
    const uint32_t pg = ((p >> 8) & 0xff) * g / 255, pb = (p & 0xff) * b / 255;
    return (pa << 24) | (pr << 16) | (pg << 8) | pb;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
}  // namespace

bool ScaledCopyCache::Request::operator==(const Request& o) const {
    return textureId == o.textureId && version == o.version && sx == o.sx && sy == o.sy && sw == o.sw &&
           sh == o.sh && w == o.w && h == o.h && keepX == o.keepX && keepY == o.keepY && keepW == o.keepW &&
           keepH == o.keepH && flipX == o.flipX && flipY == o.flipY && linear == o.linear && r == o.r &&
           g == o.g && b == o.b && a == o.a;
}

size_t ScaledCopyCache::Hash::operator()(const Request& q) const {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    mix(q.textureId);
    mix(q.version);
    mix((uint64_t(uint32_t(q.sx)) << 32) | uint32_t(q.sy));
    mix((uint64_t(uint32_t(q.sw)) << 32) | uint32_t(q.sh));
    mix((uint64_t(uint32_t(q.w)) << 32) | uint32_t(q.h));
    mix((uint64_t(uint32_t(q.keepX)) << 32) | uint32_t(q.keepY));
    mix((uint64_t(uint32_t(q.keepW)) << 32) | uint32_t(q.keepH));
    mix((uint64_t(q.r) << 24) | (uint64_t(q.g) << 16) | (uint64_t(q.b) << 8) | q.a);
    mix((q.flipX ? 1 : 0) | (q.flipY ? 2 : 0) | (q.linear ? 4 : 0));
    return static_cast<size_t>(h);
}

ScaledCopyCache::~ScaledCopyCache() {
    Clear();
}

void ScaledCopyCache::SetScreenSize(int width, int height) {
    const size_t screen =
        static_cast<size_t>(std::max(0, width)) * static_cast<size_t>(std::max(0, height)) * 4;
    budget_ = std::max(kMinBytes, screen * kScreensOfBytes);
}

void ScaledCopyCache::KeepShown(std::span<const uint64_t> textureIds) {
    shown_.assign(textureIds.begin(), textureIds.end());
    std::sort(shown_.begin(), shown_.end());
    shown_.erase(std::unique(shown_.begin(), shown_.end()), shown_.end());
    for (auto& [request, entry] : entries_) {
        if (entry.lastFrame == frame_ || !std::binary_search(shown_.begin(), shown_.end(), request.textureId))
            continue;
        // The copies a texture was last drawn from are on the screen as drawn then, though nothing
        // draws them again until the screen changes there (a still scene under a popup, drawn
        // again when the popup closes): they are kept for that.
        const auto drawn = lastDrawn_.find(request.textureId);
        if (drawn != lastDrawn_.end() && drawn->second == entry.lastFrame) entry.lastFrame = frame_;
    }
    for (const uint64_t id : shown_)
        if (const auto drawn = lastDrawn_.find(id); drawn != lastDrawn_.end()) drawn->second = frame_;
}

SDL_Texture* ScaledCopyCache::Find(const Request& request) {
    const auto it = entries_.find(request);
    if (it == entries_.end()) return nullptr;
    lastDrawn_[request.textureId] = frame_;
    if (it->second.lastFrame != frame_ || keeping_) it->second.reused = true;
    it->second.lastFrame = frame_;
    return it->second.texture;
}

ScaledCopyCache::Copy ScaledCopyCache::Get(SDL_Renderer* renderer, const Request& request) {
    if (SDL_Texture* found = Find(request)) return {found, false};
    const uint32_t tint =
        (uint32_t(request.r) << 24) | (uint32_t(request.g) << 16) | (uint32_t(request.b) << 8) | request.a;
    if (tint == 0xffffffffu) return {Add(renderer, request), false};
    Request untinted = request;
    untinted.r = untinted.g = untinted.b = untinted.a = 255;
    Tinting& t = tintings_[untinted];
    if (t.lastFrame != frame_) {
        const bool held = t.tint == tint && t.lastFrame + 1 == frame_;
        t.changing = t.changing || (t.tint != tint && t.stillFrames > 0);
        t.stillFrames = held ? t.stillFrames + 1 : 1;
        t.tint = tint;
        t.lastFrame = frame_;
    }
    // A tint seen for the first time is baked in (most tints hold still); once it is changing, the
    // untinted copy is drawn with the tint applied, which prepares nothing new each frame.
    if (!t.changing || t.stillFrames >= kBakeAfterFrames) {
        t.changing = false;
        return {Add(renderer, request), false};
    }
    // The untinted copy serves every step of the tint: it is kept like a copy drawn again.
    if (SDL_Texture* base = Find(untinted)) return {base, true};
    SDL_Texture* base = Add(renderer, untinted);
    if (base) entries_.find(untinted)->second.reused = true;
    return {base, true};
}

SDL_Texture* ScaledCopyCache::Add(SDL_Renderer* renderer, const Request& request) {
    const size_t bytes = static_cast<size_t>(request.keepW) * request.keepH * 4;
    if (bytes == 0 || bytes > budget_ / 2) return nullptr;
    MakeRoom(bytes);
    if (bytes_ + bytes > budget_) return nullptr;
    if (static_cast<long long>(request.w) * request.h > kMaxStretchPixels) return nullptr;
    SDL_Texture* texture = Prepare(renderer, request);
    if (!texture) return nullptr;
    entries_.emplace(request, Entry{texture, bytes, frame_, keeping_});
    lastDrawn_[request.textureId] = frame_;
    bytes_ += bytes;
    ++prepared_;
    return texture;
}

SDL_Texture* ScaledCopyCache::Prepare(SDL_Renderer* renderer, const Request& q) {
    const Texture2D& texture = *q.texture;
    const int tw = texture.width(), th = texture.height();
    if (q.sx < 0 || q.sy < 0 || q.sw <= 0 || q.sh <= 0 || q.sx + q.sw > tw || q.sy + q.sh > th)
        return nullptr;
    SdlTextureUploads::Rows(texture, q.sx, q.sy, q.sw, q.sh, source_);
    Surface source(SDL_CreateRGBSurfaceWithFormatFrom(source_.data(), q.sw, q.sh, 32, q.sw * 4,
                                                      SDL_PIXELFORMAT_ARGB8888));
    Surface full(SDL_CreateRGBSurfaceWithFormat(0, q.w, q.h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!source || !full) return nullptr;
    // The stretch SDL itself uses for scaled copies, so the result matches its own drawing.
    const int stretched = q.sw == q.w && q.sh == q.h
                              ? SDL_BlitSurface(source.get(), nullptr, full.get(), nullptr)
                          : q.linear ? SDL_SoftStretchLinear(source.get(), nullptr, full.get(), nullptr)
                                     : SDL_SoftStretch(source.get(), nullptr, full.get(), nullptr);
    if (stretched != 0) return nullptr;

    // The kept window is written straight into the new texture (the software renderer's texture is
    // its own surface), not through a second buffer of its size.
    SDL_Texture* result =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, q.keepW, q.keepH);
    void* locked = nullptr;
    int pitch = 0;
    if (!result) return nullptr;
    if (SDL_LockTexture(result, nullptr, &locked, &pitch) != 0) {
        SDL_DestroyTexture(result);
        return nullptr;
    }
    const bool tinted = q.r != 255 || q.g != 255 || q.b != 255 || q.a != 255;
    const auto* base = static_cast<const uint8_t*>(full->pixels);
    for (int y = 0; y < q.keepH; ++y) {
        // Flips mirror the whole destination; the kept window is cut from the mirrored image.
        const int fy = q.keepY + y;
        const int sy = q.flipY ? q.h - 1 - fy : fy;
        const auto* row = reinterpret_cast<const uint32_t*>(base + static_cast<size_t>(sy) * full->pitch);
        auto* out =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked) + static_cast<size_t>(y) * pitch);
        for (int x = 0; x < q.keepW; ++x) {
            const int fx = q.keepX + x;
            const uint32_t p = row[q.flipX ? q.w - 1 - fx : fx];
            out[x] = tinted ? Modulate(p, q.r, q.g, q.b, q.a) : p;
        }
    }
    SDL_UnlockTexture(result);
    full.reset();
    source.reset();
    if (source_.size() > kKeptStagingTexels) std::vector<uint32_t>().swap(source_);
    // Opaque copies replace pixels, which is cheaper than blending.
    SDL_SetTextureBlendMode(result, q.sourceOpaque && q.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return result;
}

void ScaledCopyCache::MakeRoom(size_t bytes) {
    // Least recently used first; copies drawn in this frame stay.
    while (bytes_ + bytes > budget_) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->second.lastFrame < frame_ &&
                (oldest == entries_.end() || it->second.lastFrame < oldest->second.lastFrame))
                oldest = it;
        if (oldest == entries_.end()) return;
        Release(oldest);
    }
}

void ScaledCopyCache::Release(std::unordered_map<Request, Entry, Hash>::iterator it) {
    SDL_DestroyTexture(it->second.texture);
    bytes_ -= it->second.bytes;
    entries_.erase(it);
}

void ScaledCopyCache::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto next = std::next(it);
        // A copy drawn in one frame only is a step of an animation and is not kept waiting.
        const uint64_t keep = it->second.reused ? kKeepFrames : kKeepAnimationFrames;
        if (frame_ - it->second.lastFrame > keep) Release(it);
        it = next;
    }
    for (auto it = tintings_.begin(); it != tintings_.end();)
        it = frame_ - it->second.lastFrame > kKeepFrames ? tintings_.erase(it) : std::next(it);
    for (auto it = lastDrawn_.begin(); it != lastDrawn_.end();)
        it = frame_ - it->second > kKeepFrames ? lastDrawn_.erase(it) : std::next(it);
}

void ScaledCopyCache::Clear() {
    for (auto& [request, entry] : entries_) SDL_DestroyTexture(entry.texture);
    entries_.clear();
    tintings_.clear();
    lastDrawn_.clear();
    bytes_ = 0;
}
