/*
 * Copies and blends rows of 32-bit pixels straight into the software renderer's screen surface.
 * CopyToScreen checks that the copy can be done here, clips it, locks the texture and hands each
 * row to BlendRow, ModulateRow or memcpy. Both row functions take four pixels at a time with SSE2
 * and leave the rest to a scalar loop, which must give the same values or the last pixels of a row
 * would differ in shade. BlendRow rounds its divisions to nearest, while ModulateRow rounds down.
 */
#include "platform/gfx/SoftwareBlend.h"

#include <SDL.h>

#include <cstring>
#include <initializer_list>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// x / 255 rounded, for x up to 255 · 255.
inline uint32_t Div255(uint32_t x) {
    // Adding 128 turns rounding down into rounding to nearest: 40000 becomes 40128, plus 156 is
    // 40284, and the shift gives 157 (40000 / 255 is 156.86).
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Works channel by channel, alpha included: 200 under a modulation of 128 is 25600 / 255, which
// rounds to 100.
inline uint32_t Modulate(uint32_t s, uint32_t m) {
    if (m == 0xffffffffu) return s;
    auto channel = [&](int shift) { return Div255(((s >> shift) & 0xff) * ((m >> shift) & 0xff)) << shift; };
    return channel(24) | channel(16) | channel(8) | channel(0);
}

inline uint32_t BlendPixel(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    // Both shortcuts return what the arithmetic below would give, since one of the two weights is
    // 0 and the other 255.
    if (a == 255) return s;
    if (a == 0) return d;
    const uint32_t ia = 255 - a;
    auto channel = [&](int shift) {
        const uint32_t sc = shift == 24 ? 255 : (s >> shift) & 0xff;
        // With a = 128, a source of 200 over 100 gives 25600 + 12700 = 38300, so 150. Over an
        // opaque destination the alpha sum is 255 · 255, so the result stays opaque.
        return Div255(sc * a + ((d >> shift) & 0xff) * ia) << shift;
    };
    return channel(24) | channel(16) | channel(8) | channel(0);
}

#if defined(__SSE2__)
// x / 255 rounded in each 16-bit lane, for x up to 255 · 255.
inline __m128i Div255(__m128i x) {
    // The largest input, 65025, grows to 65153 and then 65407, so the sums never wrap in a 16-bit
    // lane.
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Two pixels of the source (16 bits a channel) over two of the destination.
inline __m128i BlendTwo(__m128i s, __m128i d) {
    const __m128i full = _mm_set1_epi16(255);
    // Alpha is the highest of each pixel's four lanes; 0xFF selects lane 3 for all four, giving
    // each channel its own pixel's alpha as weight.
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    // The source's alpha lane counts as 255, so that the alpha comes out as a + d·(1 − a).
    s = _mm_or_si128(_mm_and_si128(s, _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1)),
                     _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
    // s·a + d·(255 − a) stays below 2^16, so unsigned 16-bit lanes hold it.
    return Div255(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, _mm_sub_epi16(full, a))));
}
#endif
}  // namespace

void SoftwareBlend::BlendRow(const uint32_t* src, uint32_t* dst, int count, uint32_t modulation) {
    int x = 0;
    const bool modulated = modulation != 0xffffffffu;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // Widened to 16 bits a channel in the same lane order as the pixels, so that products line up.
    const __m128i mod = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(modulation)), zero);
    // With count = 10 this handles 8 pixels and the scalar loop the last 2. Loads and stores are
    // unaligned because a row can start at any pixel.
    for (; x + 4 <= count; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        const __m128i alphas = _mm_srli_epi32(s, 24);
        // The opaque shortcut holds only without modulation, which can make an opaque source
        // translucent or change its colour.
        if (!modulated) {
            // Four opaque or four clear pixels (most of a copy) need no arithmetic.
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, _mm_set1_epi32(255))) == 0xffff) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), s);
                continue;
            }
        }
        // Clear pixels stay clear under any modulation, so this skip needs no such condition.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, zero)) == 0xffff) continue;
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x));
        __m128i sl = _mm_unpacklo_epi8(s, zero), sh = _mm_unpackhi_epi8(s, zero);
        if (modulated) {
            sl = Div255(_mm_mullo_epi16(sl, mod));
            sh = Div255(_mm_mullo_epi16(sh, mod));
        }
        // Each lane is at most 255 by now, so packing only narrows it and never saturates.
        const __m128i out = _mm_packus_epi16(BlendTwo(sl, _mm_unpacklo_epi8(d, zero)),
                                             BlendTwo(sh, _mm_unpackhi_epi8(d, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), out);
    }
#endif
    for (; x < count; ++x) dst[x] = BlendPixel(Modulate(src[x], modulation), dst[x]);
}

void SoftwareBlend::ModulateRow(const uint32_t* src, uint32_t* dst, int count, uint32_t modulation) {
    int x = 0;
    // SDL's copy loops divide the product down (no rounding), and so does this: a dimmed opaque
    // picture comes out exactly as SDL draws it.
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i mod = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(modulation)), zero);
    const __m128i one = _mm_set1_epi16(1);
    auto floorDiv255 = [&](__m128i p) {  // (p + 1 + p / 256) / 256 is p / 255 for p up to 255 · 255
        // 200 · 200 = 40000 gives (40000 + 1 + 156) / 256 = 156, where BlendRow's rounding gives
        // 157. The largest sum, 65280, still fits 16 bits.
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(p, one), _mm_srli_epi16(p, 8)), 8);
    };
    for (; x + 4 <= count; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        const __m128i lo = floorDiv255(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), mod));
        const __m128i hi = floorDiv255(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), mod));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < count; ++x) {
        uint32_t out = 0;
        for (int shift : {0, 8, 16, 24})
            out |= (((src[x] >> shift) & 0xff) * ((modulation >> shift) & 0xff) / 255) << shift;
        dst[x] = out;
    }
}

bool SoftwareBlend::CopyToScreen(SDL_Renderer* renderer, SDL_Surface* screen, SDL_Texture* texture,
                                 const SDL_Rect& part, const SDL_Rect& at, bool blend, uint32_t modulation) {
    // Each false return comes before any pixel is written, so the caller can draw the whole copy
    // through SDL without doubling it.
    if (!screen || !texture || SDL_GetRenderTarget(renderer) != nullptr) return false;
    const Uint32 format = screen->format->format;
    // RGB888 has its colours in the same bits as ARGB8888 and ignores the top byte, so one set of
    // loops serves both.
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return false;
    Uint32 textureFormat = 0;
    int access = 0, tw = 0, th = 0;
    if (SDL_QueryTexture(texture, &textureFormat, &access, &tw, &th) != 0 ||
        textureFormat != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING)
        return false;
    SDL_Rect bounds{0, 0, screen->w, screen->h};
    if (SDL_RenderIsClipEnabled(renderer)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer, &clip);
        // Nothing is visible, which counts as done: returning false would make SDL draw it for
        // nothing.
        if (!SDL_IntersectRect(&bounds, &clip, &bounds)) return true;
    }
    SDL_Rect to;
    if (!SDL_IntersectRect(&bounds, &at, &to)) return true;
    // Moves the source by as much as clipping moved the destination: at.x = -10 with part.x = 0
    // gives to.x = 0 and from.x = 10.
    const SDL_Rect from{part.x + to.x - at.x, part.y + to.y - at.y, to.w, to.h};
    if (from.x < 0 || from.y < 0 || from.x + from.w > tw || from.y + from.h > th) return false;
    // The software renderer's lock hands out the texture's own pixels.
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, &from, &pixels, &pitch) != 0) return false;
    // What SDL still holds queued lands first.
    SDL_RenderFlush(renderer);
    // Remembers whether a lock was taken, so that only a taken one is undone.
    const bool locked = SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) == 0;
    for (int row = 0; row < to.h; ++row) {
        // Pitches are in bytes and can exceed the width, so rows are stepped through byte pointers
        // before the cast to pixels.
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) +
                                                            static_cast<size_t>(row) * pitch);
        auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(screen->pixels) +
                                                static_cast<size_t>(to.y + row) * screen->pitch) +
                    to.x;
        if (blend)
            BlendRow(src, dst, to.w, modulation);
        else if (modulation != 0xffffffffu)
            ModulateRow(src, dst, to.w, modulation);
        else
            std::memcpy(dst, src, static_cast<size_t>(to.w) * 4);
    }
    if (locked) SDL_UnlockSurface(screen);
    SDL_UnlockTexture(texture);
    return true;
}
