/*
 * Records draws and clip changes as steps over shared vertex and index arrays, and plays them into
 * another renderer later. While recording, it folds everything that affects the result into a
 * running hash and grows a clipped bounding box, so both can be read without walking the list.
 * StepsCovering picks how far a part of the list reaches by its area, and Replay draws that part
 * with the clips it needs. Clear has to come before a new recording, or the steps add to the old
 * ones.
 */
#include "platform/gfx/DrawList.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {
// Rectangles that don't meet give a size of zero, not a negative one: spans 0 to 10 and 20 to 30
// give x0 = 20, x1 = 10 and width 0.
Rect Overlap(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), x1 = std::min(a.xMax(), b.xMax());
    const float y0 = std::max(a.yMin(), b.yMin()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

void DrawList::SetSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

// The hash goes back to its starting value too, so recording the same drawing again gives the same
// hash. The size stays.
void DrawList::Clear() {
    steps_.clear();
    vertices_.clear();
    indices_.clear();
    clips_.clear();
    any_ = false;
    x0_ = y0_ = x1_ = y1_ = 0;
    hash_ = 0;
    ResetCounts();
}

void DrawList::Mix(uint64_t value) {
    // FNV-1a over 64-bit words: cheap, and any changed value changes the hash.
    hash_ = (hash_ ^ value) * 0x100000001B3ull;
}

void DrawList::Mix(float value) {
    Mix(static_cast<uint64_t>(std::bit_cast<uint32_t>(value)));
}

void DrawList::DrawGeometry(const Texture2D* texture, std::span<const Vertex> vertices,
                            std::span<const int> indices) {
    if (vertices.empty() || indices.size() < 3) return;
    CountDraw(static_cast<int>(indices.size() / 3));
    Step step;
    // Only the pointer is kept, so the texture must outlive the last Replay of this step.
    step.texture = texture;
    step.firstVertex = vertices_.size();
    step.vertexCount = vertices.size();
    step.firstIndex = indices_.size();
    // Leftover indices that make no whole triangle are dropped: 7 become 6.
    step.indexCount = indices.size() - indices.size() % 3;
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.begin() + static_cast<long>(step.indexCount));
    steps_.push_back(step);

    Mix(reinterpret_cast<uintptr_t>(texture));
    // The pointer stays the same when a texture's pixels change, so the version has to be hashed
    // as well.
    if (texture) Mix(texture->version());
    const Rect clip = clips_.empty() ? Rect(-1e9f, -1e9f, 2e9f, 2e9f) : clips_.back();
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (const Vertex& v : vertices) {
        Mix(v.position.x);
        Mix(v.position.y);
        Mix(v.uv.x);
        Mix(v.uv.y);
        Mix(static_cast<uint64_t>(std::bit_cast<uint32_t>(v.color.r)) << 32 |
            std::bit_cast<uint32_t>(v.color.g));
        Mix(static_cast<uint64_t>(std::bit_cast<uint32_t>(v.color.b)) << 32 |
            std::bit_cast<uint32_t>(v.color.a));
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    // Indices stay relative to the draw's own first vertex, which is why Replay hands over just
    // that slice of vertices.
    for (size_t i = 0; i < step.indexCount; ++i) Mix(static_cast<uint64_t>(indices[i]));
    const Rect box = Overlap(Rect(x0, y0, x1 - x0, y1 - y0), clip);
    steps_.back().area = static_cast<double>(box.width) * box.height;
    // A draw clipped away entirely is still recorded and hashed, but leaves the bounds alone.
    if (box.width <= 0 || box.height <= 0) return;
    if (!any_) {
        x0_ = box.xMin(), y0_ = box.yMin(), x1_ = box.xMax(), y1_ = box.yMax();
        any_ = true;
        return;
    }
    x0_ = std::min(x0_, box.xMin());
    y0_ = std::min(y0_, box.yMin());
    x1_ = std::max(x1_, box.xMax());
    y1_ = std::max(y1_, box.yMax());
}

void DrawList::PushClip(const Rect& screenRect) {
    // The stack holds the clip already cut by its outer ones, for the bounds. The step keeps the
    // rectangle as given, because Replay pushes the outer clips too.
    const Rect clip = clips_.empty() ? screenRect : Overlap(clips_.back(), screenRect);
    clips_.push_back(clip);
    Step step;
    step.kind = Step::Kind::PushClip;
    step.clip = screenRect;
    steps_.push_back(step);
    Mix(uint64_t{0xC11F});
    Mix(screenRect.x);
    Mix(screenRect.y);
    Mix(screenRect.width);
    Mix(screenRect.height);
}

void DrawList::PopClip() {
    // A pop without a push leaves no step and no trace in the hash.
    if (clips_.empty()) return;
    clips_.pop_back();
    Step step;
    step.kind = Step::Kind::PopClip;
    steps_.push_back(step);
    Mix(uint64_t{0xB0F});
}

Rect DrawList::bounds() const {
    if (!any_) return {};
    return {x0_, y0_, x1_ - x0_, y1_ - y0_};
}

size_t DrawList::StepsCovering(size_t first, double pixels) const {
    size_t last = first;
    double covered = 0;
    // The first step is taken whatever its size, so a caller moving from part to part gets on.
    // With areas 50, 60 and 10 and a limit of 100, the first call stops after the 50, since 110 is
    // too much. Clip steps have area 0.
    while (last < steps_.size() && (last == first || covered + steps_[last].area <= pixels))
        covered += steps_[last++].area;
    return last;
}

void DrawList::Replay(Renderer& target, Vector2 offset, size_t first, size_t last) const {
    auto moved = [offset](const Rect& r) { return Rect(r.x + offset.x, r.y + offset.y, r.width, r.height); };
    // The clips pushed before first are pushed again, and what is still pushed at last is popped.
    std::vector<Rect> open;
    // Walks from the start of the list to rebuild the clip stack as it stands at first.
    for (size_t i = 0; i < first && i < steps_.size(); ++i) {
        if (steps_[i].kind == Step::Kind::PushClip) open.push_back(steps_[i].clip);
        if (steps_[i].kind == Step::Kind::PopClip && !open.empty()) open.pop_back();
    }
    int depth = 0;
    for (const Rect& clip : open) {
        target.PushClip(moved(clip));
        ++depth;
    }
    std::vector<Vertex> shifted;
    for (size_t i = first; i < last && i < steps_.size(); ++i) {
        const Step& step = steps_[i];
        switch (step.kind) {
            case Step::Kind::PushClip:
                target.PushClip(moved(step.clip));
                ++depth;
                break;
            case Step::Kind::PopClip:
                // The depth counts the clips pushed again above as well, so a pop in this part can
                // close a clip opened in an earlier one.
                if (depth > 0) {
                    target.PopClip();
                    --depth;
                }
                break;
            case Step::Kind::Draw:
                shifted.assign(vertices_.begin() + static_cast<long>(step.firstVertex),
                               vertices_.begin() + static_cast<long>(step.firstVertex + step.vertexCount));
                // Works on a copy, so the list can be replayed again at another offset.
                for (Vertex& v : shifted) v.position = {v.position.x + offset.x, v.position.y + offset.y};
                target.DrawGeometry(step.texture, shifted,
                                    std::span(indices_).subspan(step.firstIndex, step.indexCount));
                break;
        }
    }
    // Leaves the target's clip stack as it was found, even when the part ends inside a clip.
    for (; depth > 0; --depth) target.PopClip();
}

bool DrawList::DrawLayer(Texture2D& picture, int width, int height, const std::function<void(Renderer&)>&,
                         bool, bool end) {
    // Only the call that ends the layer sizes the picture, to at least 1 by 1.
    if (end) picture.Reinitialize(std::max(width, 1), std::max(height, 1));
    return true;
}
