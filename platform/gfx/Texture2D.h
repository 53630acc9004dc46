#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Math.h"

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };
// Pixels are always held as RGBA bytes; RGB24 textures keep alpha at 255 and encode without it.
enum class TextureFormat { RGBA32, ARGB32, RGB24 };

// The renderer's uploaded copy of a texture. Renderers derive from it; the texture owns it, so a
// destroyed texture frees its renderer texture.
class GpuTexture {
public:
    virtual ~GpuTexture() = default;
};

// A CPU-side image of width × height pixels. Pixel (0, 0) is the bottom-left corner, x grows to the
// right and y upwards. Pixel changes reach the screen after Apply().
class Texture2D {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    static std::shared_ptr<Texture2D> Create(int width, int height,
                                             TextureFormat format = TextureFormat::RGBA32);
    // A texture decoded from PNG, or none when the bytes are not a PNG within the decoder's bounds.
    static std::shared_ptr<Texture2D> FromPNG(std::span<const unsigned char> bytes);

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

    // Reads clamp coordinates to the edge; writes outside the texture are ignored.
    Color GetPixel(int x, int y) const;
    Color32 GetPixel32(int x, int y) const;
    // Bilinear sample at normalised coordinates (0..1 across the texture), following wrapMode.
    Color GetPixelBilinear(float u, float v) const;
    void SetPixel(int x, int y, Color color);
    void SetPixel(int x, int y, Color32 color);
    void SetPixel32(int x, int y, Color32 color) { SetPixel(x, y, color); }

    // Row by row from the bottom row up, width × height entries.
    std::vector<Color> GetPixels() const;
    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    // Ignored (returns false) when the count is not width × height.
    bool SetPixels(std::span<const Color> colors);
    bool SetPixels32(std::span<const Color32> colors);
    // One row of pixels from (x, y) rightwards; what falls outside the texture is ignored.
    void SetPixelRow32(int x, int y, std::span<const Color32> colors);
    void Fill(Color32 color);

    // Marks the pixels changed: the renderer uploads them before the next draw.
    void Apply() { ++version_; }
    // Changes the size; the contents become transparent black.
    void Reinitialize(int width, int height);

    std::vector<unsigned char> EncodeToPNG() const;
    // Replaces size and pixels with the decoded image; false (texture unchanged) when undecodable.
    bool LoadImage(std::span<const unsigned char> bytes);

    // A copy of width × height; bilinear filters, otherwise the nearest pixel is taken.
    std::shared_ptr<Texture2D> ScaledCopy(int width, int height, bool bilinear) const;
    std::shared_ptr<Texture2D> Copy() const;

    // For renderers: the pixel version (changes with every Apply) and the uploaded copy.
    uint64_t version() const { return version_; }
    GpuTexture* gpuTexture() const { return gpu_.get(); }
    void SetGpuTexture(std::unique_ptr<GpuTexture> gpu) const;

private:
    int width_ = 0;
    int height_ = 0;
    TextureFormat format_ = TextureFormat::RGBA32;
    std::vector<Color32> pixels_;
    uint64_t version_ = 1;
    mutable std::unique_ptr<GpuTexture> gpu_;
};
