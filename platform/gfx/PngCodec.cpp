#include "platform/gfx/PngCodec.h"

#include <spng.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
struct ContextDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Context = std::unique_ptr<spng_ctx, ContextDeleter>;

// Deflate expands at most 1032 to 1; a header announcing more decoded bytes than the file's
// compressed data could ever give is a lie, refused before memory is set aside for it.
constexpr size_t kDeflateMaxRatio = 1032;

size_t BitsPerPixel(const spng_ihdr& ihdr) {
    const size_t channels = ihdr.color_type == SPNG_COLOR_TYPE_TRUECOLOR         ? 3
                            : ihdr.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA ? 2
                            : ihdr.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA ? 4
                                                                                 : 1;
    return channels * ihdr.bit_depth;
}

// The filtered bytes the decompressor must produce for a non-interlaced image (an interlaced one
// needs slightly more, never less).
size_t RawBytes(const spng_ihdr& ihdr) {
    const size_t rowBytes = (static_cast<size_t>(ihdr.width) * BitsPerPixel(ihdr) + 7) / 8;
    return (rowBytes + 1) * ihdr.height;
}
}  // namespace

std::optional<DecodedImage> PngCodec::Decode(std::span<const unsigned char> bytes) {
    if (bytes.empty() || bytes.size() > kMaxFileBytes) return std::nullopt;
    Context ctx(spng_ctx_new(0));
    if (!ctx) return std::nullopt;
    // Ancillary chunks are of no use here; bounding them keeps a huge text or profile chunk from
    // being held in memory.
    if (spng_set_image_limits(ctx.get(), kMaxSide, kMaxSide) != 0 ||
        spng_set_chunk_limits(ctx.get(), size_t{1} << 20, size_t{4} << 20) != 0 ||
        spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size()) != 0)
        return std::nullopt;
    spng_ihdr ihdr{};
    if (spng_get_ihdr(ctx.get(), &ihdr) != 0 || ihdr.width == 0 || ihdr.height == 0) return std::nullopt;
    size_t decodedBytes = 0;
    if (spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &decodedBytes) != 0 ||
        decodedBytes > kMaxDecodedBytes || decodedBytes != size_t{ihdr.width} * ihdr.height * 4)
        return std::nullopt;
    if (RawBytes(ihdr) / kDeflateMaxRatio > bytes.size()) return std::nullopt;

    DecodedImage image;
    image.width = static_cast<int>(ihdr.width);
    image.height = static_cast<int>(ihdr.height);
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    if (spng_decode_image(ctx.get(), image.pixels.data(), decodedBytes, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) !=
        0)
        return std::nullopt;
    // PNG rows run top-down; texture rows bottom-up.
    for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(image.pixels.begin() + static_cast<ptrdiff_t>(top) * image.width,
                         image.pixels.begin() + static_cast<ptrdiff_t>(top + 1) * image.width,
                         image.pixels.begin() + static_cast<ptrdiff_t>(bottom) * image.width);
    }
    return image;
}

std::vector<unsigned char> PngCodec::Encode(int width, int height, const std::vector<Color32>& pixels,
                                            bool withAlpha) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        pixels.size() != static_cast<size_t>(width) * height)
        return {};
    const size_t channels = withAlpha ? 4 : 3;
    std::vector<unsigned char> rows(pixels.size() * channels);
    for (int row = 0; row < height; ++row) {
        const Color32* src = &pixels[static_cast<size_t>(height - 1 - row) * width];
        unsigned char* out = rows.data() + static_cast<size_t>(row) * width * channels;
        for (int x = 0; x < width; ++x, out += channels) {
            out[0] = src[x].r;
            out[1] = src[x].g;
            out[2] = src[x].b;
            if (withAlpha) out[3] = src[x].a;
        }
    }
    Context ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx || spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1) != 0) return {};
    spng_ihdr ihdr{};
    ihdr.width = static_cast<uint32_t>(width);
    ihdr.height = static_cast<uint32_t>(height);
    ihdr.bit_depth = 8;
    ihdr.color_type = withAlpha ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA : SPNG_COLOR_TYPE_TRUECOLOR;
    if (spng_set_ihdr(ctx.get(), &ihdr) != 0 ||
        spng_encode_image(ctx.get(), rows.data(), rows.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) != 0)
        return {};
    size_t size = 0;
    int error = 0;
    void* buffer = spng_get_png_buffer(ctx.get(), &size, &error);
    if (!buffer || error != 0) {
        std::free(buffer);
        return {};
    }
    std::vector<unsigned char> bytes(static_cast<unsigned char*>(buffer),
                                     static_cast<unsigned char*>(buffer) + size);
    std::free(buffer);
    return bytes;
}
