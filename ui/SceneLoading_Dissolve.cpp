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
    const float cw = pos.width / static_cast<float>(cols), ch = pos.height / static_cast<float>(rows);
    for (int cy = 0; cy < rows; ++cy) {
        for (int cx = 0; cx < cols; ++cx) {
            const float a = CellAlpha(cx, cy, cols, rows);
            if (a <= 0) continue;
            // A vanishing cell shrinks towards its centre and drops by up to one cell.
            const float s = 0.55f + 0.45f * a;
            const float drop = (1 - a) * ch;
            const float x0 = pos.x + cw * static_cast<float>(cx), y0 = pos.y + ch * static_cast<float>(cy);
            const float mx = x0 + cw * 0.5f, my = y0 + ch * 0.5f - drop;
            const float hw = cw * 0.5f * s, hh = ch * 0.5f * s;
            const float u0 = uv.x + uv.width * static_cast<float>(cx) / static_cast<float>(cols);
            const float u1 = uv.x + uv.width * static_cast<float>(cx + 1) / static_cast<float>(cols);
            const float v0 = uv.y + uv.height * static_cast<float>(cy) / static_cast<float>(rows);
            const float v1 = uv.y + uv.height * static_cast<float>(cy + 1) / static_cast<float>(rows);
            Color32 c = base;
            c.a = static_cast<uint8_t>(std::lround(static_cast<float>(base.a) * a));
            const UIVertex cbl{{mx - hw, my - hh}, c, {u0, v0}};
            const UIVertex ctl{{mx - hw, my + hh}, c, {u0, v1}};
            const UIVertex ctr{{mx + hw, my + hh}, c, {u1, v1}};
            const UIVertex cbr{{mx + hw, my - hh}, c, {u1, v0}};
            v.insert(v.end(), {cbl, ctl, ctr, ctr, cbr, cbl});
        }
    }
}
