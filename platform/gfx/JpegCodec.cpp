#include "platform/gfx/JpegCodec.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/gfx/ExifOrientation.h"
#include "platform/gfx/ImageShrinker.h"

namespace {
struct HandleDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleDeleter>;

struct Header {
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
};

bool ReadHeader(tjhandle handle, std::span<const unsigned char> bytes, Header& h) {
    if (bytes.empty() || bytes.size() > JpegCodec::kMaxFileBytes) return false;
    return tjDecompressHeader3(handle, bytes.data(), static_cast<unsigned long>(bytes.size()), &h.width,
                               &h.height, &h.subsampling, &h.colorspace) == 0 &&
           h.width > 0 && h.height > 0;
}

// Whether the file carries Adobe's marker, whose CMYK pictures store every channel inverted.
bool HasAdobeMarker(std::span<const unsigned char> b) {
    for (size_t i = 2; i + 4 <= b.size() && b[i] == 0xFF;) {
        const unsigned marker = b[i + 1];
        if (marker == 0xDA) break;
        const size_t length = (b[i + 2] << 8) | b[i + 3];
        if (length < 2) break;
        if (marker == 0xEE && length >= 7 && i + 9 <= b.size() && std::memcmp(&b[i + 4], "Adobe", 5) == 0)
            return true;
        i += 2 + length;
    }
    return false;
}

// RGBA from CMYK, in place (four bytes a pixel either way).
void CmykToRgba(std::vector<unsigned char>& pixels, bool inverted) {
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        int c = pixels[i], m = pixels[i + 1], y = pixels[i + 2], k = pixels[i + 3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        // Stored inverted, a channel is the light left: ink c over k leaves c · k.
        pixels[i] = static_cast<unsigned char>((c * k + 127) / 255);
        pixels[i + 1] = static_cast<unsigned char>((m * k + 127) / 255);
        pixels[i + 2] = static_cast<unsigned char>((y * k + 127) / 255);
        pixels[i + 3] = 255;
    }
}
}  // namespace

bool JpegCodec::ReadSize(std::span<const unsigned char> bytes, int& width, int& height) {
    Handle handle(tjInitDecompress());
    Header h;
    if (!handle || !ReadHeader(handle.get(), bytes, h)) return false;
    width = h.width;
    height = h.height;
    return true;
}

std::optional<DecodedImage> JpegCodec::Decode(std::span<const unsigned char> bytes, int maxSide) {
    if (maxSide <= 0) return std::nullopt;
    Handle handle(tjInitDecompress());
    Header h;
    if (!handle || !ReadHeader(handle.get(), bytes, h)) return std::nullopt;
    const long long pixels = static_cast<long long>(h.width) * h.height;
    if (h.width > kMaxSide || h.height > kMaxSide || pixels > kMaxPixels ||
        pixels > kMaxPixelsPerByte * static_cast<long long>(bytes.size()))
        return std::nullopt;

    // The smallest decoding scale that still gives at least maxSide on the longer side, so the last
    // shrink has whole pixels to average.
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    tjscalingfactor scale{1, 1};
    for (int denom : {8, 4, 2}) {
        const tjscalingfactor f{1, denom};
        bool offered = false;
        for (int i = 0; i < count; ++i) offered |= factors[i].num == 1 && factors[i].denom == denom;
        if (offered && std::max(TJSCALED(h.width, f), TJSCALED(h.height, f)) >= maxSide) {
            scale = f;
            break;
        }
    }
    const int w = TJSCALED(h.width, scale), ht = TJSCALED(h.height, scale);
    if (static_cast<size_t>(w) * static_cast<size_t>(ht) * 4 > kMaxDecodedBytes) return std::nullopt;
    const bool cmyk = h.colorspace == TJCS_CMYK || h.colorspace == TJCS_YCCK;
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * ht * 4);
    // A cut-short file is refused rather than shown half grey; a progressive file may not have an
    // endless run of scans.
    const int flags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
    if (tjDecompress2(handle.get(), bytes.data(), static_cast<unsigned long>(bytes.size()), rgba.data(), w,
                      w * 4, ht, cmyk ? TJPF_CMYK : TJPF_RGBA, flags) != 0)
        return std::nullopt;
    if (cmyk) CmykToRgba(rgba, HasAdobeMarker(bytes));

    int outW = 0, outH = 0;
    ImageShrinker::FitSize(w, ht, maxSide, outW, outH);
    ImageShrinker shrinker(w, ht, outW, outH);
    for (int row = 0; row < ht; ++row) shrinker.AddRow(row, &rgba[static_cast<size_t>(row) * w * 4]);
    rgba.clear();
    rgba.shrink_to_fit();
    return ExifOrientation::Apply(shrinker.Finish(), ExifOrientation::Read(bytes));
}
