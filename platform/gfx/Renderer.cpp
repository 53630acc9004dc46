#include "platform/gfx/Renderer.h"

#include "platform/storage/AtomicFile.h"

#include <cstdio>
#include <fstream>

namespace {
// Not owned: replacing it deletes nothing, so a renderer must unregister before it is destroyed.
Renderer* g_current = nullptr;
}  // namespace

Renderer* Renderer::Current() {
    return g_current;
}
void Renderer::SetCurrent(Renderer* renderer) {
    g_current = renderer;
}

void Renderer::DrawQuad(const Texture2D* texture, const Rect& r, Color color, const Rect& uv) {
    const Vertex v[4] = {
        {{r.xMin(), r.yMin()}, color, {uv.xMin(), uv.yMin()}},
        {{r.xMax(), r.yMin()}, color, {uv.xMax(), uv.yMin()}},
        {{r.xMax(), r.yMax()}, color, {uv.xMax(), uv.yMax()}},
        {{r.xMin(), r.yMax()}, color, {uv.xMin(), uv.yMax()}},
    };
    // Both triangles share the diagonal from corner 0 to corner 2, and together they cover the
    // rectangle once.
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    DrawGeometry(texture, v, kIndices);
}

void Renderer::DeferDraw(std::function<void(Renderer&)> draw) {
    if (!onDemand_) {
        RunRecorded(draw);
        return;
    }
    deferred_ = std::move(draw);
}

void Renderer::RunRecorded(const std::function<void(Renderer&)>& draw) {
    BeginRecorded();
    Touch();
    draw(*this);
    EndRecorded();
}

void Renderer::StartFrame(Color clear) {
    deferred_ = nullptr;
    clear_ = clear;
    clearPending_ = true;
}

void Renderer::FinishFrame() {
    // A presented frame that nothing drew still shows its clear colour. On demand the frame's
    // drawing stays until the next one begins, so the frame can still be read after it ended.
    if (!onDemand_) Touch();
}

void Renderer::Touch() {
    if (!clearPending_) return;
    clearPending_ = false;
    ClearNow(clear_);
}

void Renderer::Resolve() {
    if (!deferred_) {
        Touch();
        return;
    }
    // Moved out first: the drawing itself draws through this renderer.
    auto draw = std::move(deferred_);
    deferred_ = nullptr;
    ++deferredDraws_;
    RunRecorded(draw);
}

bool Renderer::SavePNG(const std::string& path) {
    const auto frame = ReadPixels();
    if (!frame) return false;
    const auto bytes = frame->EncodeToPNG();
    if (bytes.empty()) return false;
    // Written whole or not at all, so a reader never sees half a file.
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return !AtomicFile::Write(path, view, {.durable = false});
}
