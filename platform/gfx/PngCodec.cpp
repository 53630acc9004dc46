/*
 * Reads PNG files into bottom-up RGBA pixels, whole or shrunk, and writes such pixels back out as
 * PNG. Both decoders go through Open, which checks the header before any pixel memory is
 * allocated. DecodeScaled hands small jobs to Decode and otherwise pulls rows one at a time into
 * an ImageShrinker. PNG stores its top row first, so each path has to turn the rows over
 * somewhere: Decode swaps them, Encode reads them backwards and the shrinker stores them reversed.
 */
#include "platform/gfx/PngCodec.h"

#include <spng.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/gfx/ImageShrinker.h"

namespace {
// Frees the context on every early return, for decoding and encoding alike.
struct ContextDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Context = std::unique_ptr<spng_ctx, ContextDeleter>;

// Deflate expands at most 1032 to 1; a header announcing more decoded bytes than the file's
// compressed data could ever give is a lie, refused before memory is set aside for it.
constexpr size_t kDeflateMaxRatio = 1032;

// Greyscale and palette images have one sample per pixel; bit_depth counts bits per sample, so
// 16-bit RGBA gives 64.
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
    // Rows are padded to whole bytes and each is preceded by one filter byte: 10 pixels at 1 bit
    // take 2 + 1 bytes, at 8-bit RGB 30 + 1.
    const size_t rowBytes = (static_cast<size_t>(ihdr.width) * BitsPerPixel(ihdr) + 7) / 8;
    return (rowBytes + 1) * ihdr.height;
}

// A decoder set up on the file with its header read and checked against the bounds and against
// what the file's compressed data could hold; none when any check fails.
Context Open(std::span<const unsigned char> bytes, spng_ihdr& ihdr) {
    if (bytes.empty() || bytes.size() > PngCodec::kMaxFileBytes) return nullptr;
    Context ctx(spng_ctx_new(0));
    if (!ctx) return nullptr;
    // Ancillary chunks are of no use here; bounding them keeps a huge text or profile chunk from
    // being held in memory.
    if (spng_set_image_limits(ctx.get(), PngCodec::kMaxSide, PngCodec::kMaxSide) != 0 ||
        spng_set_chunk_limits(ctx.get(), size_t{1} << 20, size_t{4} << 20) != 0 ||
        spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size()) != 0)
        return nullptr;
    if (spng_get_ihdr(ctx.get(), &ihdr) != 0 || ihdr.width == 0 || ihdr.height == 0) return nullptr;
    // Dividing avoids an overflow that multiplying the file size could bring. An 8-bit RGBA image
    // of 1000 × 1000 needs 4,001,000 raw bytes, so a file under 3876 bytes is refused.
    if (RawBytes(ihdr) / kDeflateMaxRatio > bytes.size()) return nullptr;
    // The context reads straight from the caller's bytes, which must outlive it.
    return ctx;
}
}  // namespace

std::optional<DecodedImage> PngCodec::Decode(std::span<const unsigned char> bytes) {
    spng_ihdr ihdr{};
    Context ctx = Open(bytes, ihdr);
    if (!ctx) return std::nullopt;
    size_t decodedBytes = 0;
    // The exact size match guarantees that the pixel vector sized below is as large as the length
    // passed to the decoder, which writes RGBA bytes directly over the Color32 values.
    if (spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &decodedBytes) != 0 ||
        decodedBytes > kMaxDecodedBytes || decodedBytes != size_t{ihdr.width} * ihdr.height * 4)
        return std::nullopt;

    DecodedImage image;
    image.width = static_cast<int>(ihdr.width);
    image.height = static_cast<int>(ihdr.height);
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    if (spng_decode_image(ctx.get(), image.pixels.data(), decodedBytes, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) !=
        0)
        return std::nullopt;
    // PNG rows run top-down; texture rows bottom-up.
    for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom) {
        // With 5 rows, 0 and 4 then 1 and 3 change places; the middle row stays.
        std::swap_ranges(image.pixels.begin() + static_cast<ptrdiff_t>(top) * image.width,
                         image.pixels.begin() + static_cast<ptrdiff_t>(top + 1) * image.width,
                         image.pixels.begin() + static_cast<ptrdiff_t>(bottom) * image.width);
    }
    return image;
}

std::optional<DecodedImage> PngCodec::DecodeScaled(std::span<const unsigned char> bytes, int maxSide) {
    if (maxSide <= 0) return std::nullopt;
    spng_ihdr ihdr{};
    Context ctx = Open(bytes, ihdr);
    if (!ctx) return std::nullopt;
    const int w = static_cast<int>(ihdr.width), h = static_cast<int>(ihdr.height);
    if (static_cast<long long>(w) * h > kMaxScaledPixels) return std::nullopt;
    int outW = 0, outH = 0;
    ImageShrinker::FitSize(w, h, maxSide, outW, outH);
    const bool interlaced = ihdr.interlace_method != SPNG_INTERLACE_NONE;
    // A picture that needs no shrinking is simply decoded. An interlaced one that fits in memory
    // is decoded whole too, so that all its rows count in the average; a larger one has to make do
    // with its last pass.
    if ((outW == w && outH == h) || (interlaced && static_cast<size_t>(w) * h * 4 <= kMaxDecodedBytes)) {
        std::optional<DecodedImage> whole = Decode(bytes);
        if (!whole || (outW == w && outH == h)) return whole;
        ImageShrinker shrinker(w, h, outW, outH);
        // Decode returns the bottom row first while the shrinker wants the top row first, so the
        // rows are read from the end.
        for (int row = 0; row < h; ++row)
            shrinker.AddRow(
                row, reinterpret_cast<const uint8_t*>(&whole->pixels[static_cast<size_t>(h - 1 - row) * w]));
        return shrinker.Finish();
    }

    // In progressive mode this call only prepares the decoder, hence the null buffer; the rows
    // come from the loop below.
    if (spng_decode_image(ctx.get(), nullptr, 0, SPNG_FMT_RGBA8,
                          SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE) != 0)
        return std::nullopt;
    std::vector<uint8_t> row(static_cast<size_t>(w) * 4);
    // One row buffer is enough, because AddRow has added the pixels into its sums before the next
    // row overwrites them.
    ImageShrinker shrinker(w, h, outW, outH);
    while (true) {
        spng_row_info info{};
        int status = spng_get_row_info(ctx.get(), &info);
        if (status == SPNG_EOI) break;
        if (status == 0) status = spng_decode_row(ctx.get(), row.data(), row.size());
        // SPNG_EOI from spng_decode_row comes together with the last row, which is valid and must
        // still be added before the loop ends. Any other nonzero status drops the whole picture,
        // so a truncated file never yields a partial one.
        if (status != 0 && status != SPNG_EOI) return std::nullopt;
        // An interlaced picture's last pass holds every other row whole; the earlier passes, partial
        // rows, are passed over.
        if (!interlaced || info.pass == 6) shrinker.AddRow(static_cast<int>(info.row_num), row.data());
        if (status == SPNG_EOI) break;
    }
    return shrinker.Finish();
}

std::vector<unsigned char> PngCodec::Encode(int width, int height, const std::vector<Color32>& pixels,
                                            bool withAlpha) {
    // The pixel count must match the size exactly, as the copy below indexes by width and height
    // alone.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        pixels.size() != static_cast<size_t>(width) * height)
        return {};
    const size_t channels = withAlpha ? 4 : 3;
    std::vector<unsigned char> rows(pixels.size() * channels);
    for (int row = 0; row < height; ++row) {
        // Output row 0 is the top of the picture, which is the last row in pixels.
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
    // SPNG_FMT_PNG means the rows are already in the layout the header describes, so channels and
    // color_type must agree. SPNG_ENCODE_FINALIZE also writes the closing chunk, without which the
    // file would be incomplete.
    if (spng_set_ihdr(ctx.get(), &ihdr) != 0 ||
        spng_encode_image(ctx.get(), rows.data(), rows.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) != 0)
        return {};
    size_t size = 0;
    int error = 0;
    // Ownership of the buffer passes to the caller here. It was allocated with malloc, so it is
    // released with std::free on both paths, after the copy on success.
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
