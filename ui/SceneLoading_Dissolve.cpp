#include "ui/SceneLoading_Dissolve.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/SystemMemory.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/Texture2D.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UIRenderSystem.h"

namespace {
// A fixed hash of the cell, so every dissolve has the same pattern (and tests see the same frames).
float CellNoise(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFF) / 65535.0f;
}
constexpr float kCellWindow = 0.3f;  // part of the dissolve each cell takes to vanish
}  // namespace

void SceneLoading_Dissolve::SetImageByScreenShot() {
    // The overlay shows nothing in the captured frame, so the capture is the outgoing scene alone.
    if (RawImage* img = image.get()) img->SetEnabled(false);
    dissolve_ = 0;
    StartSequence(Capture());
}

Sequence SceneLoading_Dissolve::Capture() {
    co_await EndOfFrame{};
    const int w = Screen::width(), h = Screen::height();
    auto tex = Texture2D::Create(w, h, TextureFormat::RGB24);
    tex->filterMode = FilterMode::Point;
    Renderer* r = UIRenderSystem::Get().renderer();
    // With nothing to read (no renderer), the overlay still covers the switch, in black.
    if (!r || !r->ReadPixels(Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), *tex, 0, 0))
        tex->Fill(Color32(0, 0, 0, 255));
    tex->Apply();
    loadingTexture = tex;
    if (RawImage* img = image.get()) {
        img->texture = tex;
        img->uvRect = Rect(0, 0, 1, 1);
        img->SetEnabled(true);
    }
}

void SceneLoading_Dissolve::EndLoading() {
    loadingTexture.reset();
    // The image is left pointing at nothing until the next capture, and hidden: a raw image with no
    // texture would otherwise draw a white screen.
    if (RawImage* img = image.get()) {
        img->texture.reset();
        img->SetEnabled(false);
    }
    // The capture, its upload and the outgoing scene are gone now: their pages go back too.
    SystemMemory::ReturnFreePages();
}

void SceneLoading_Dissolve::OnDisable() {
    EndLoading();
}

void SceneLoading_Dissolve::SetCoverProgress(float t) {
    dissolve_ = 0;
    dim_ = holdDim * Mathf::Clamp01(t);
    if (RawImage* img = image.get()) {
        const float v = 1 - dim_;
        img->color = Color(v, v, v, 1);
    }
}

void SceneLoading_Dissolve::SetDissolveProgress(float t) {
    dissolve_ = Mathf::Clamp01(t);
    if (RawImage* img = image.get()) {
        // The picture brightens back as it goes, so the two scenes meet at their own colours.
        const float v = 1 - dim_ * (1 - dissolve_);
        img->color = Color(v, v, v, 1);
    }
}

float SceneLoading_Dissolve::CellAlpha(int cx, int cy, int cols, int rows) const {
    if (dissolve_ <= 0) return 1;
    if (dissolve_ >= 1) return 0;
    const float height = rows > 1 ? static_cast<float>(cy) / static_cast<float>(rows - 1) : 1.0f;
    // Top rows start first; the noise breaks the front into single cells.
    const float order = 0.55f * (1 - height) + 0.45f * CellNoise(cx, cy);
    const float start = order * (1 - kCellWindow);
    return 1 - Mathf::Clamp01((dissolve_ - start) / kCellWindow);
}

void SceneLoading_Dissolve::ModifyMesh(std::vector<UIVertex>& v) {
    if (dissolve_ <= 0 || v.size() < 6) return;
    // The raw image's quad: bottom-left first, top-right third.
    const UIVertex bl = v[0], tr = v[2];
    const Rect pos(bl.position.x, bl.position.y, tr.position.x - bl.position.x,
                   tr.position.y - bl.position.y);
    const Rect uv(bl.uv.x, bl.uv.y, tr.uv.x - bl.uv.x, tr.uv.y - bl.uv.y);
    const Color32 base = bl.color;
    v.clear();
    if (dissolve_ >= 1 || pos.width <= 0 || pos.height <= 0) return;
    const float aspect = pos.height / pos.width;
    const int cols =
        aspect >= 1 ? kCellsAcross : std::max(1, static_cast<int>(std::lround(kCellsAcross / aspect)));
    const int rows =
        aspect >= 1 ? std::max(1, static_cast<int>(std::lround(kCellsAcross * aspect))) : kCellsAcross;
    // Cells are laid out on the captured picture's own texels, so that each one, shrunk or dropped
    // by whole texels, is drawn from its texels one to one: a straight copy, where a scaled cell
    // would need a freshly scaled copy of itself in every frame it changes size.
    const Texture2D* tex = loadingTexture.get();
    const int texW = tex ? tex->width() : std::max(1, static_cast<int>(std::lround(pos.width)));
    const int texH = tex ? tex->height() : std::max(1, static_cast<int>(std::lround(pos.height)));
    const float unitX = pos.width / static_cast<float>(texW), unitY = pos.height / static_cast<float>(texH);
    v.reserve(static_cast<size_t>(cols) * static_cast<size_t>(rows) * 6);
    for (int cy = 0; cy < rows; ++cy) {
        const int ty0 = cy * texH / rows, ty1 = (cy + 1) * texH / rows;
        for (int cx = 0; cx < cols; ++cx) {
            const float a = CellAlpha(cx, cy, cols, rows);
            if (a <= 0) continue;
            const int tx0 = cx * texW / cols, tx1 = (cx + 1) * texW / cols;
            // A vanishing cell shrinks towards its centre (keeping its middle) and drops by up to
            // one cell.
            const float s = 0.55f + 0.45f * a;
            const int w = static_cast<int>(std::lround(static_cast<float>(tx1 - tx0) * s));
            const int h = static_cast<int>(std::lround(static_cast<float>(ty1 - ty0) * s));
            if (w <= 0 || h <= 0) continue;
            const int sx = tx0 + (tx1 - tx0 - w) / 2, sy = ty0 + (ty1 - ty0 - h) / 2;
            const int drop = static_cast<int>(std::lround((1 - a) * static_cast<float>(ty1 - ty0)));
            const float x0 = pos.x + unitX * static_cast<float>(sx);
            const float x1 = pos.x + unitX * static_cast<float>(sx + w);
            const float y0 = pos.y + unitY * static_cast<float>(sy - drop);
            const float y1 = pos.y + unitY * static_cast<float>(sy - drop + h);
            const float u0 = uv.x + uv.width * static_cast<float>(sx) / static_cast<float>(texW);
            const float u1 = uv.x + uv.width * static_cast<float>(sx + w) / static_cast<float>(texW);
            const float v0 = uv.y + uv.height * static_cast<float>(sy) / static_cast<float>(texH);
            const float v1 = uv.y + uv.height * static_cast<float>(sy + h) / static_cast<float>(texH);
            Color32 c = base;
            c.a = static_cast<uint8_t>(std::lround(static_cast<float>(base.a) * a));
            const UIVertex cbl{{x0, y0}, c, {u0, v0}};
            const UIVertex ctl{{x0, y1}, c, {u0, v1}};
            const UIVertex ctr{{x1, y1}, c, {u1, v1}};
            const UIVertex cbr{{x1, y0}, c, {u1, v0}};
            v.insert(v.end(), {cbl, ctl, ctr, ctr, cbr, cbl});
        }
    }
}
