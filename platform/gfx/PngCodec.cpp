/*
 * Converts between PNG bytes and bottom-up Color32 rows, with SDL surfaces as the top-down form in
 * between. Decoding checks the announced size, loads the image, converts it to RGBA and copies the
 * rows in reverse. Encoding reverses them again and lets SDL_image write through a stream that
 * grows a byte vector. Failures give an empty result, and each surface is freed on the way out.
 */
#include "platform/gfx/PngCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace {
// An SDL stream that appends everything written to a byte vector.
struct VectorStream {
    // The callbacks are captureless so they convert to SDL's function pointers; their state
    // travels in data1 and data2 instead. The stream only borrows out, which must outlive it.
    static SDL_RWops* Open(std::vector<unsigned char>& out) {
        SDL_RWops* rw = SDL_AllocRW();
        if (!rw) return nullptr;
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->hidden.unknown.data1 = &out;
        rw->hidden.unknown.data2 = nullptr;  // write position, as an integer in the pointer
        rw->size = [](SDL_RWops* ctx) -> Sint64 { return static_cast<Sint64>(Buffer(ctx).size()); };
        // A position past the end is accepted without growing the buffer; the next write fills the
        // gap with zeros. A position before the start fails and leaves the old one unchanged.
        rw->seek = [](SDL_RWops* ctx, Sint64 offset, int whence) -> Sint64 {
            Sint64 base = 0;
            if (whence == RW_SEEK_CUR) base = Position(ctx);
            if (whence == RW_SEEK_END) base = static_cast<Sint64>(Buffer(ctx).size());
            const Sint64 pos = base + offset;
            if (pos < 0) return -1;
            SetPosition(ctx, pos);
            return pos;
        };
        rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t num) -> size_t {
            auto& buffer = Buffer(ctx);
            const size_t bytes = size * num;
            const auto pos = static_cast<size_t>(Position(ctx));
            // Grows only when the write passes the end, so writing after a seek back overwrites in
            // place. With 10 bytes held and position 8, writing 4 bytes resizes to 12.
            if (buffer.size() < pos + bytes) buffer.resize(pos + bytes);
            if (bytes > 0) std::memcpy(buffer.data() + pos, data, bytes);
            SetPosition(ctx, static_cast<Sint64>(pos + bytes));
            return num;
        };
        rw->close = [](SDL_RWops* ctx) -> int {
            SDL_FreeRW(ctx);
            return 0;
        };
        return rw;
    }
    static std::vector<unsigned char>& Buffer(SDL_RWops* ctx) {
        return *static_cast<std::vector<unsigned char>*>(ctx->hidden.unknown.data1);
    }
    static Sint64 Position(SDL_RWops* ctx) {
        return static_cast<Sint64>(reinterpret_cast<uintptr_t>(ctx->hidden.unknown.data2));
    }
    static void SetPosition(SDL_RWops* ctx, Sint64 pos) {
        ctx->hidden.unknown.data2 = reinterpret_cast<void*>(static_cast<uintptr_t>(pos));
    }
};
// Images come from outside (downloads, saved records): refuse a PNG whose header announces a size
// beyond the limit before the decoder allocates memory for it.
bool SizeAcceptable(std::span<const unsigned char> bytes) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // A PNG starts with 8 signature bytes, then the header chunk's 4-byte length and 4-byte type,
    // which puts the width at 16 and the height at 20, ending at byte 24. Data that is shorter or
    // lacks the signature is left for the decoder to judge.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0) return true;
    auto be32 = [&](size_t at) {
        // PNG integers are big-endian: bytes 0, 0, 1, 0 give 256. Widening first keeps the shift
        // by 24 out of signed int.
        return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
               (uint32_t{bytes[at + 2]} << 8) | uint32_t{bytes[at + 3]};
    };
    const uint32_t width = be32(16), height = be32(20);
    return width > 0 && height > 0 && width <= PngCodec::kMaxSide && height <= PngCodec::kMaxSide;
}
}  // namespace

std::optional<DecodedImage> PngCodec::Decode(std::span<const unsigned char> bytes) {
    if (bytes.empty()) return std::nullopt;
    if (!SizeAcceptable(bytes)) return std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return std::nullopt;
    // The 1 hands rw over to SDL_image, which closes it on failure as well.
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return std::nullopt;
    // RGBA32 means bytes in the order r, g, b, a on any platform, so whole rows can be copied into
    // Color32 below.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    std::optional<DecodedImage> result;
    // Repeats the limit on the real surface, which also covers formats the header check lets
    // through.
    if (rgba->w > 0 && rgba->h > 0 && rgba->w <= kMaxSide && rgba->h <= kMaxSide) {
        DecodedImage image;
        image.width = rgba->w;
        image.height = rgba->h;
        image.pixels.resize(static_cast<size_t>(rgba->w) * rgba->h);
        SDL_LockSurface(rgba);
        const auto* src = static_cast<const unsigned char*>(rgba->pixels);
        // Source rows are stepped by pitch because a surface may pad them, while the destination
        // is tightly packed. With 3 rows, row 0 lands at row 2.
        for (int row = 0; row < rgba->h; ++row) {
            // Image rows run top-down; texture rows bottom-up.
            std::memcpy(&image.pixels[static_cast<size_t>(rgba->h - 1 - row) * rgba->w],
                        src + static_cast<size_t>(row) * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
        }
        SDL_UnlockSurface(rgba);
        result = std::move(image);
    }
    SDL_FreeSurface(rgba);
    return result;
}

std::vector<unsigned char> PngCodec::Encode(int width, int height, const std::vector<Color32>& pixels,
                                            bool withAlpha) {
    // The pixel count must match exactly, since the row copies below index without further checks.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height) return {};
    const Uint32 format = withAlpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, withAlpha ? 32 : 24, format);
    if (!surface) return {};
    SDL_LockSurface(surface);
    auto* dst = static_cast<unsigned char*>(surface->pixels);
    for (int row = 0; row < height; ++row) {
        const Color32* src = &pixels[static_cast<size_t>(height - 1 - row) * width];
        unsigned char* out = dst + static_cast<size_t>(row) * surface->pitch;
        if (withAlpha) {
            std::memcpy(out, src, static_cast<size_t>(width) * 4);
        } else {
            // Drops alpha by copying three of the four bytes; colours are not blended or
            // premultiplied.
            for (int x = 0; x < width; ++x) {
                out[x * 3] = src[x].r;
                out[x * 3 + 1] = src[x].g;
                out[x * 3 + 2] = src[x].b;
            }
        }
    }
    SDL_UnlockSurface(surface);
    std::vector<unsigned char> bytes;
    SDL_RWops* rw = VectorStream::Open(bytes);
    // The 1 closes the stream, which frees only the SDL_RWops; the encoded data stays in bytes.
    const bool ok = rw && IMG_SavePNG_RW(surface, rw, 1) == 0;
    SDL_FreeSurface(surface);
    if (!ok) return {};
    return bytes;
}
