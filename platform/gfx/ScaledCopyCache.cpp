#include "platform/gfx/ScaledCopyCache.h"

#include <SDL.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/gfx/SdlTextureUploads.h"
#include "platform/gfx/Texture2D.h"

namespace {
// Stretching beyond this many destination pixels is left to SDL (it would need a huge temporary).
constexpr long long kMaxStretchPixels = 16ll << 20;
// Copies from this many pixels up are blended over the one colour they land on.
constexpr long long kFlattenPixels = 256 * 256;
// Staging buffers above this many texels are released after use.
constexpr size_t kKeptStagingTexels = 256 * 256;

// v / 255 for v up to 255 * 255, without a division.
inline uint32_t Div255(uint32_t v) {
    return (v + 1 + (v >> 8)) >> 8;
}

// Mixes src over the opaque colour under (0xRRGGBB) with alpha a, four texels at a time while they
// are opaque: out = src * a / 255 + under * (255 - a) / 255 per channel, in whole steps as below.
// Returns how many texels it did (the rest, from the first group that is not opaque, is left).
int MixOpaqueRuns(const uint32_t* src, uint32_t* out, int count, uint32_t a, uint32_t under) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1), alphaMask = _mm_set1_epi32(-16777216);
    const __m128i alpha = _mm_set1_epi16(static_cast<short>(a));
    const auto keep = [&](uint32_t c) { return static_cast<short>(Div255((255 - a) * c)); };
    const short kb = keep(under & 0xff), kg = keep((under >> 8) & 0xff), kr = keep((under >> 16) & 0xff);
    const __m128i base = _mm_setr_epi16(kb, kg, kr, 0, kb, kg, kr, 0);
    for (; x + 4 <= count; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(p, alphaMask), alphaMask)) != 0xffff) break;
        auto mix = [&](__m128i v) {
            v = _mm_mullo_epi16(v, alpha);
            v = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, one), _mm_srli_epi16(v, 8)), 8);
            return _mm_add_epi16(v, base);
        };
        const __m128i mixed =
            _mm_packus_epi16(mix(_mm_unpacklo_epi8(p, zero)), mix(_mm_unpackhi_epi8(p, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_or_si128(mixed, alphaMask));
    }
#else
    (void)src;
    (void)out;
    (void)count;
    (void)a;
    (void)under;
#endif
    return x;
}

// SDL's colour and alpha modulation, so prepared copies match what it draws from the original.
inline uint32_t Modulate(uint32_t p, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    const uint32_t pa = (p >> 24) * a / 255, pr = ((p >> 16) & 0xff) * r / 255;
    const uint32_t pg = ((p >> 8) & 0xff) * g / 255, pb = (p & 0xff) * b / 255;
    return (pa << 24) | (pr << 16) | (pg << 8) | pb;
}

// Mirrors and tints a stretched copy where it lies.
void FinishInPlace(uint8_t* pixels, int pitch, const ScaledCopyCache::Request& q, bool tinted) {
    auto row = [&](int y) { return reinterpret_cast<uint32_t*>(pixels + static_cast<size_t>(y) * pitch); };
    if (q.flipY)
        for (int y = 0; y < q.h / 2; ++y) std::swap_ranges(row(y), row(y) + q.w, row(q.h - 1 - y));
    for (int y = 0; y < q.h && (q.flipX || tinted); ++y) {
        uint32_t* out = row(y);
        if (q.flipX) std::reverse(out, out + q.w);
        if (tinted)
            for (int x = 0; x < q.w; ++x) out[x] = Modulate(out[x], q.r, q.g, q.b, q.a);
    }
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
    screenBytes_ = screen;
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

ScaledCopyCache::Copy ScaledCopyCache::Get(SDL_Renderer* renderer, const Request& request,
                                           const uint32_t* under) {
    if (SDL_Texture* found = Find(request)) return {found, false};
    const uint32_t tint =
        (uint32_t(request.r) << 24) | (uint32_t(request.g) << 16) | (uint32_t(request.b) << 8) | request.a;
    if (tint == 0xffffffffu) return {Add(renderer, request), false};
    Request untinted = request;
    untinted.r = untinted.g = untinted.b = untinted.a = 255;
    // A copy the size of the screen is only ever kept untinted and takes its tint when drawn: a
    // second one for a tint is a screen of memory. One as large as a quarter of the screen, whose
    // untinted copy served a changing tint, keeps drawing from it when the tint comes to rest.
    const size_t bytes = static_cast<size_t>(request.keepW) * request.keepH * 4;
    const bool screenSized = screenBytes_ > 0 && bytes >= screenBytes_;
    const bool large = screenBytes_ > 0 && bytes * kLargeCopyScreenParts >= screenBytes_;
    // A large copy over one colour is blended over it from the untinted copy, whatever its tint
    // does: its steps may come far apart (a background fading in press by press).
    const bool flatten = under && static_cast<long long>(request.keepW) * request.keepH >= kFlattenPixels;
    if (!screenSized) {
        Tinting& t = tintings_[untinted];
        if (t.lastFrame != frame_) {
            const bool held = t.tint == tint && t.lastFrame + 1 == frame_;
            t.changing = t.changing || (t.tint != tint && t.stillFrames > 0);
            t.stillFrames = held ? t.stillFrames + 1 : 1;
            t.tint = tint;
            t.lastFrame = frame_;
        }
        // A tint seen for the first time is baked in (most tints hold still); once it is changing,
        // the untinted copy is drawn with the tint applied, which prepares nothing new each frame.
        if (!flatten && (!t.changing || t.stillFrames >= kBakeAfterFrames)) {
            if (t.changing && large)
                if (SDL_Texture* base = Find(untinted)) return {base, true};
            t.changing = false;
            return {Add(renderer, request), false};
        }
    }
    // The untinted copy serves every step of the tint: it is kept like a copy drawn again.
    SDL_Texture* base = Find(untinted);
    if (!base) {
        base = Add(renderer, untinted);
        if (base) entries_.find(untinted)->second.reused = true;
    }
    if (base && under)
        if (SDL_Texture* flat = Flatten(renderer, untinted, base, tint, *under)) return {flat, false, true};
    return {base, true};
}

SDL_Texture* ScaledCopyCache::Flatten(SDL_Renderer* renderer, const Request& untinted, SDL_Texture* base,
                                      uint32_t tint, uint32_t under) {
    auto it = std::find_if(flats_.begin(), flats_.end(),
                           [&](const Flat& f) { return f.under == under && f.base == untinted; });
    if (it == flats_.end()) {
        const size_t bytes = static_cast<size_t>(untinted.keepW) * untinted.keepH * 4;
        MakeRoom(bytes);
        if (bytes_ + bytes > budget_) return nullptr;
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STREAMING, untinted.keepW, untinted.keepH);
        if (!texture) return nullptr;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        bytes_ += bytes;
        flats_.push_back({untinted, under, ~tint, texture, bytes, frame_});
        it = std::prev(flats_.end());
    }
    it->lastFrame = frame_;
    if (it->tint == tint) return it->texture;
    // The software renderer's textures are their own surfaces: the untinted copy is read in place.
    void *from = nullptr, *to = nullptr;
    int fromPitch = 0, toPitch = 0;
    if (SDL_LockTexture(base, nullptr, &from, &fromPitch) != 0) return nullptr;
    if (SDL_LockTexture(it->texture, nullptr, &to, &toPitch) != 0) {
        SDL_UnlockTexture(base);
        return nullptr;
    }
    // SDL's modulated blend: the tint scales the texel, whose alpha then mixes it over the
    // background. Opaque texels (most of a picture) take it from tables.
    const uint32_t tr = tint >> 24, tg = (tint >> 16) & 0xff, tb = (tint >> 8) & 0xff, ta = tint & 0xff;
    const uint32_t ur = (under >> 16) & 0xff, ug = (under >> 8) & 0xff, ub = under & 0xff;
    uint32_t opaqueR[256], opaqueG[256], opaqueB[256];
    for (uint32_t c = 0; c < 256; ++c) {
        opaqueR[c] = (Div255(Div255(c * tr) * ta) + Div255((255 - ta) * ur)) << 16;
        opaqueG[c] = (Div255(Div255(c * tg) * ta) + Div255((255 - ta) * ug)) << 8;
        opaqueB[c] = Div255(Div255(c * tb) * ta) + Div255((255 - ta) * ub);
    }
    const bool untintedColour = tr == 255 && tg == 255 && tb == 255;
    for (int y = 0; y < untinted.keepH; ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from) +
                                                            static_cast<size_t>(y) * fromPitch);
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to) + static_cast<size_t>(y) * toPitch);
        int x = untintedColour ? MixOpaqueRuns(src, out, untinted.keepW, ta, under) : 0;
        for (; x < untinted.keepW; ++x) {
            const uint32_t p = src[x];
            if ((p >> 24) == 255) {
                out[x] =
                    0xff000000u | opaqueR[(p >> 16) & 0xff] | opaqueG[(p >> 8) & 0xff] | opaqueB[p & 0xff];
                continue;
            }
            const uint32_t a = Div255((p >> 24) * ta), keep = 255 - a;
            const uint32_t r = Div255(Div255(((p >> 16) & 0xff) * tr) * a) + Div255(keep * ur);
            const uint32_t g = Div255(Div255(((p >> 8) & 0xff) * tg) * a) + Div255(keep * ug);
            const uint32_t b = Div255(Div255((p & 0xff) * tb) * a) + Div255(keep * ub);
            out[x] = 0xff000000u | (r << 16) | (g << 8) | b;
        }
    }
    SDL_UnlockTexture(it->texture);
    SDL_UnlockTexture(base);
    it->tint = tint;
    return it->texture;
}

SDL_Texture* ScaledCopyCache::Add(SDL_Renderer* renderer, const Request& request) {
    const size_t bytes = static_cast<size_t>(request.keepW) * request.keepH * 4;
    if (bytes == 0 || bytes > budget_ / 2) return nullptr;
    MakeRoom(bytes);
    if (bytes_ + bytes > budget_) return nullptr;
    if (static_cast<long long>(request.w) * request.h > kMaxStretchPixels) return nullptr;
    SDL_Texture* texture = Prepare(renderer, request);
    if (!texture) return nullptr;
    Supersede(request);
    entries_.emplace(request, Entry{texture, bytes, frame_, keeping_, false, frame_});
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
    SDL_Texture* result =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, q.keepW, q.keepH);
    void* locked = nullptr;
    int pitch = 0;
    if (!source || !result || SDL_LockTexture(result, nullptr, &locked, &pitch) != 0) {
        if (result) SDL_DestroyTexture(result);
        return nullptr;
    }
    // A copy kept whole is stretched straight into the new texture (the software renderer's texture
    // is its own surface); only a kept window of a larger destination needs the whole stretch first,
    // which for a screen-sized copy is a second screen of memory.
    const bool whole = q.keepX == 0 && q.keepY == 0 && q.keepW == q.w && q.keepH == q.h;
    Surface full(
        whole ? SDL_CreateRGBSurfaceWithFormatFrom(locked, q.w, q.h, 32, pitch, SDL_PIXELFORMAT_ARGB8888)
              : SDL_CreateRGBSurfaceWithFormat(0, q.w, q.h, 32, SDL_PIXELFORMAT_ARGB8888));
    const bool same = q.sw == q.w && q.sh == q.h;
    // A same-size copy takes the texels as they are: blended onto the cleared copy, translucent
    // texels would come out darkened and be blended a second time when the copy is drawn.
    SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_NONE);
    // The stretch SDL itself uses for scaled copies, so the result matches its own drawing.
    const int stretched = !full      ? -1
                          : same     ? SDL_BlitSurface(source.get(), nullptr, full.get(), nullptr)
                          : q.linear ? SDL_SoftStretchLinear(source.get(), nullptr, full.get(), nullptr)
                                     : SDL_SoftStretch(source.get(), nullptr, full.get(), nullptr);
    if (stretched != 0) {
        SDL_UnlockTexture(result);
        SDL_DestroyTexture(result);
        return nullptr;
    }
    const bool tinted = q.r != 255 || q.g != 255 || q.b != 255 || q.a != 255;
    if (whole) {
        FinishInPlace(static_cast<uint8_t*>(locked), pitch, q, tinted);
    } else {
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
    }
    full.reset();
    SDL_UnlockTexture(result);
    source.reset();
    if (source_.size() > kKeptStagingTexels) std::vector<uint32_t>().swap(source_);
    // Opaque copies replace pixels, which is cheaper than blending.
    SDL_SetTextureBlendMode(result, q.sourceOpaque && q.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return result;
}

void ScaledCopyCache::Supersede(const Request& q) {
    for (auto& [request, entry] : entries_) {
        if (entry.reused || entry.lastFrame >= frame_ || request.textureId != q.textureId ||
            request.sx != q.sx || request.sy != q.sy || request.sw != q.sw || request.sh != q.sh)
            continue;
        // Replaced within a frame or two of being made: a step. (Its last frame is no guide: a copy
        // still on the screen is kept as shown while nothing draws it.)
        if (frame_ - entry.madeFrame <= kKeepAnimationFrames)
            entry.superseded = true;
        else
            entry.reused = true;
    }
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
        // A step of an animation is not kept waiting.
        const bool step = !it->second.reused && it->second.superseded;
        const uint64_t keep = step ? kKeepAnimationFrames : kKeepFrames;
        if (frame_ - it->second.lastFrame > keep) Release(it);
        it = next;
    }
    for (auto it = tintings_.begin(); it != tintings_.end();)
        it = frame_ - it->second.lastFrame > kKeepFrames ? tintings_.erase(it) : std::next(it);
    std::erase_if(flats_, [this](const Flat& f) {
        if (frame_ - f.lastFrame <= kKeepFrames) return false;
        SDL_DestroyTexture(f.texture);
        bytes_ -= f.bytes;
        return true;
    });
    for (auto it = lastDrawn_.begin(); it != lastDrawn_.end();)
        it = frame_ - it->second > kKeepFrames ? lastDrawn_.erase(it) : std::next(it);
}

void ScaledCopyCache::Clear() {
    for (auto& [request, entry] : entries_) SDL_DestroyTexture(entry.texture);
    entries_.clear();
    tintings_.clear();
    for (const Flat& f : flats_) SDL_DestroyTexture(f.texture);
    flats_.clear();
    lastDrawn_.clear();
    bytes_ = 0;
}
