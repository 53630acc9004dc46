#include <SDL.h>

#include <algorithm>

#include "platform/gfx/SdlColor.h"
#include "platform/gfx/SdlRenderer.h"

// Recorded frames: each is compared with the last one and only the boxes that changed are drawn
// again, each starting from the backdrop of the frame's still first draws.

using SdlColor::Channel;

void SdlRenderer::BeginRecorded() {
    if (!prepareCopies_) return;
    recording_ = true;
    record_.Start(width_, height_);
}

void SdlRenderer::EndRecorded() {
    if (!recording_) return;
    recording_ = false;

    const Color clear = record_.clear();
    redrawn_ = 0;
    const auto& damage = record_.Damage(screenKnown_);
    if (record_.appendedOnly()) {
        for (const FrameRecord::Box& box : damage) redrawn_ += box.area();
        DrawAppended();
        KeepShownCopies();
        screenKnown_ = true;
        preparedAtLastFrame_ = copies_.preparedCount();
        ApplyClip();
        return;
    }
    // A box starts from the backdrop, which holds the frame's first draws composed. While an
    // animation prepares many copies a frame (a popup scaling in), a new backdrop waits: composing
    // it then would add a whole screen's drawing to the costliest frames.
    const size_t preparedBefore = copies_.preparedCount();
    const bool busy = preparedBefore - preparedAtLastFrame_ > kBusyPreparedCopies;
    backdropDraws_ = damage.empty()
                         ? 0
                         : backdrop_.Update(renderer_, record_, width_, height_, !busy,
                                            [this](size_t first, size_t last) { DrawRange(first, last); });
    const auto& draws = record_.draws();
    // A frame drawn again whole over a longer run of unchanged draws than the backdrop holds (a
    // popup's dim appearing over the scene) keeps the screen as it stands after that run: the
    // scene under the popup is then not composed again on a later, busier frame, nor drawn again
    // when the popup closes.
    const size_t unchanged = record_.unchangedDraws();
    const bool wholeScreen =
        damage.size() == 1 && damage.front().area() >= static_cast<long long>(width_) * height_;
    const size_t keepAt =
        wholeScreen && unchanged < draws.size() && unchanged >= backdropDraws_ + SdlBackdrop::kMinExtraDraws
            ? unchanged
            : 0;
    for (const FrameRecord::Box& box : damage) {
        redrawn_ += box.area();
        const SDL_Rect area{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
        SDL_RenderSetClipRect(renderer_, &area);
        under_.valid = false;
        if (backdropDraws_ > 0) {
            backdrop_.CopyBox(renderer_, box);
        } else if (!record_.startsOpaque()) {
            SDL_SetRenderDrawColor(renderer_, Channel(clear.r), Channel(clear.g), Channel(clear.b),
                                   Channel(clear.a));
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(renderer_, &area);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        }
        for (size_t d = backdropDraws_; d < draws.size(); ++d) {
            if (keepAt > 0 && d == keepAt) backdrop_.TakeScreen(renderer_, record_, keepAt, width_, height_);
            const FrameRecord::Draw& draw = draws[d];
            const FrameRecord::Box clip = draw.clip.Intersect(box);
            if (clip.empty()) continue;
            validIndices_.clear();
            for (size_t t = 0; t < draw.triangleCount; ++t) {
                if (!record_.triangleBounds(draw.firstTriangle + t).Overlaps(clip)) continue;
                const int* tri = &record_.indices()[(draw.firstTriangle + t) * 3];
                validIndices_.insert(validIndices_.end(), tri, tri + 3);
            }
            if (validIndices_.empty()) continue;
            if (draw.texture && !Prepare(*draw.texture)) continue;
            const SDL_Rect to{clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0};
            SDL_RenderSetClipRect(renderer_, &to);
            DrawTriangles(draw.texture,
                          std::span(record_.vertices()).subspan(draw.firstVertex, draw.vertexCount));
        }
    }
    KeepShownCopies();
    screenKnown_ = true;
    under_.valid = false;
    preparedAtLastFrame_ = preparedBefore;
    ApplyClip();
}

void SdlRenderer::DrawRange(size_t first, size_t last) {
    under_.valid = false;  // the backdrop's target starts cleared or copied, not filled by a draw
    const auto& draws = record_.draws();
    for (size_t d = first; d < last && d < draws.size(); ++d) {
        const FrameRecord::Draw& draw = draws[d];
        if (draw.clip.empty() || (draw.texture && !Prepare(*draw.texture))) continue;
        const int* tri = &record_.indices()[draw.firstTriangle * 3];
        validIndices_.assign(tri, tri + draw.triangleCount * 3);
        const SDL_Rect to{draw.clip.x0, draw.clip.y0, draw.clip.x1 - draw.clip.x0,
                          draw.clip.y1 - draw.clip.y0};
        SDL_RenderSetClipRect(renderer_, &to);
        DrawTriangles(draw.texture,
                      std::span(record_.vertices()).subspan(draw.firstVertex, draw.vertexCount));
    }
}

void SdlRenderer::DrawAppended() {
    const auto& draws = record_.draws();
    const size_t from = record_.appendedFrom();
    // The screen shows the draws before the new triangles: kept as the backdrop when they end
    // where the new ones begin, so that taking the new ones away again (the popup closing) or
    // changing them (it scaling in) draws only those again over a copy.
    const size_t n = record_.unchangedDraws();
    backdropDraws_ = 0;
    if (n > 0 && draws[n - 1].firstTriangle + draws[n - 1].triangleCount == from) {
        backdrop_.TakeScreen(renderer_, record_, n, width_, height_);
        if (backdrop_.composed()) backdropDraws_ = n;
    }
    for (const FrameRecord::Draw& draw : draws) {
        if (draw.firstTriangle + draw.triangleCount <= from || draw.clip.empty()) continue;
        if (draw.texture && !Prepare(*draw.texture)) continue;
        const size_t first = std::max(draw.firstTriangle, from) - draw.firstTriangle;
        const int* tri = &record_.indices()[(draw.firstTriangle + first) * 3];
        validIndices_.assign(tri, tri + (draw.triangleCount - first) * 3);
        const SDL_Rect to{draw.clip.x0, draw.clip.y0, draw.clip.x1 - draw.clip.x0,
                          draw.clip.y1 - draw.clip.y0};
        SDL_RenderSetClipRect(renderer_, &to);
        DrawTriangles(draw.texture,
                      std::span(record_.vertices()).subspan(draw.firstVertex, draw.vertexCount));
    }
}

void SdlRenderer::KeepShownCopies() {
    shownIds_.clear();
    for (const FrameRecord::Draw& draw : record_.draws())
        if (draw.texture && draw.texture->gpuTexture())
            shownIds_.push_back(static_cast<const SdlGpuTexture*>(draw.texture->gpuTexture())->id);
    copies_.KeepShown(shownIds_);
}
