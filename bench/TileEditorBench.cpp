// The tile editor's per-stroke work (painting with its undo records, the PNG save after a stroke) and
// the photo import (decoding a large picture, shrinking it, cropping it onto the tile).
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/gfx/Texture2D.h"
#include "tiles/TextureUtils.h"
#include "tiles/TileEditorCanvas.h"
#include "tiles/TileEditorCropFrame.h"
#include "tiles/TileEditorImageLoader.h"

namespace {
// A diagonal corner-to-corner stroke, pixel by pixel, as one undo step; then the stroke's PNG.
void BM_StrokeAndSave(benchmark::State& state) {
    TileEditorCanvas canvas;
    int colour = 0;
    for (auto _ : state) {
        const Color c{(colour++ % 200) / 255.0f, 0.5f, 0.5f, 1};
        for (int i = 0; i < 24; ++i) canvas.Paint(i * 16 / 24, i, c);
        canvas.RecordEnd();
        benchmark::DoNotOptimize(canvas.GetTexture()->EncodeToPNG());
    }
    state.counters["undo_steps"] = static_cast<double>(canvas.undoStack().size());
}
BENCHMARK(BM_StrokeAndSave);

void BM_UndoRedoWholeCanvas(benchmark::State& state) {
    TileEditorCanvas canvas;
    canvas.Snapshot();
    for (auto _ : state) {
        canvas.Undo();
        canvas.Redo();
    }
}
BENCHMARK(BM_UndoRedoWholeCanvas);

// A 4000 x 3000 photo: decoded, shrunk to 1024 x 768, framed and shrunk onto the 16 x 24 tile.
void BM_ImportPhoto(benchmark::State& state) {
    Texture2D photo(4000, 3000);
    for (int y = 0; y < 3000; ++y)
        for (int x = 0; x < 4000; ++x)
            photo.SetPixel(x, y, Color32(static_cast<uint8_t>(x), static_cast<uint8_t>(y), 90, 255));
    const auto png = photo.EncodeToPNG();
    const std::string bytes(png.begin(), png.end());
    for (auto _ : state) {
        TileEditorImageLoader::Error error;
        auto picture = TileEditorImageLoader::Decode(bytes, error);
        TileEditorCropFrame frame(picture->width(), picture->height(), 16.0f / 24.0f);
        benchmark::DoNotOptimize(TileEditorImageLoader::CropToTile(*picture, frame));
    }
}
BENCHMARK(BM_ImportPhoto)->Unit(benchmark::kMillisecond);

// A 4624 x 3472 camera JPEG (4:2:0), decoded at a quarter of its size and shrunk to 1024 x 768: the
// work the import's worker does off the frame.
void BM_ImportCameraJpeg(benchmark::State& state) {
    std::ifstream in(std::string(KEYFALL_TEST_DATA) + "/pictures/photo-4624x3472.jpg", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    for (auto _ : state) {
        DecodedImage image;
        if (TileEditorImageLoader::DecodePixels(bytes, image) != TileEditorImageLoader::Error::None) {
            state.SkipWithError("the photo did not decode");
            break;
        }
        benchmark::DoNotOptimize(image.pixels.data());
    }
}
BENCHMARK(BM_ImportCameraJpeg)->Unit(benchmark::kMillisecond);

// What the frame itself does when the worker hands the decoded photo back: the crop step's texture.
void BM_ImportHandOver(benchmark::State& state) {
    DecodedImage image;
    image.width = 1024;
    image.height = 768;
    image.pixels.assign(static_cast<size_t>(1024) * 768, Color32(90, 140, 200, 255));
    for (auto _ : state) benchmark::DoNotOptimize(TileEditorImageLoader::MakeTexture(image));
}
BENCHMARK(BM_ImportHandOver)->Unit(benchmark::kMillisecond);
}  // namespace
