#include "platform/gfx/FrameRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// Damage boxes closer than this are drawn as one; past kMaxBoxes or kMaxShare of the screen the
// whole screen is drawn, which is then cheaper than many overlapping passes.
constexpr int kMergeSlack = 16;
constexpr size_t kMaxBoxes = 24;
constexpr double kMaxShare = 0.9;

uint64_t Mix(uint64_t h, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
}
}  // namespace

FrameRecord::Box FrameRecord::Box::Intersect(const Box& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

FrameRecord::Box FrameRecord::Box::Union(const Box& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

bool FrameRecord::Box::Overlaps(const Box& o, int slack) const {
    return x0 < o.x1 + slack && o.x0 < x1 + slack && y0 < o.y1 + slack && o.y0 < y1 + slack;
}

void FrameRecord::Start(int width, int height) {
    width_ = width;
    height_ = height;
    draws_.clear();
    vertices_.clear();
    indices_.clear();
    hashes_.clear();
    bounds_.clear();
}

void FrameRecord::Add(const Texture2D* texture, uint64_t textureKey, const Box& clip,
                      std::span<const Vertex> vertices, std::span<const int> indices) {
    Draw draw{texture, clip, vertices_.size(), vertices.size(), hashes_.size(), indices.size() / 3};
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    const auto h = static_cast<float>(height_);
    uint64_t base = Mix(1469598103934665603ull, &textureKey, sizeof textureKey);
    base = Mix(base, &clip, sizeof clip);
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        uint64_t hash = base;
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (size_t k = 0; k < 3; ++k) {
            const Vertex& v = vertices[indices[t + k]];
            hash = Mix(hash, &v.position, sizeof v.position);
            hash = Mix(hash, &v.color, sizeof v.color);
            hash = Mix(hash, &v.uv, sizeof v.uv);
            x0 = std::min(x0, v.position.x);
            x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, h - v.position.y);
            y1 = std::max(y1, h - v.position.y);
            indices_.push_back(indices[t + k]);
        }
        // One pixel beyond the corners: rounding and filtering reach that far.
        auto at = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
        const Box bounds{at(std::floor(x0)) - 1, at(std::floor(y0)) - 1, at(std::ceil(x1)) + 1,
                         at(std::ceil(y1)) + 1};
        bounds_.push_back(bounds.Intersect(clip));
        hashes_.push_back(hash);
    }
    uint64_t through = draws_.empty() ? 1469598103934665603ull : draws_.back().through;
    through = Mix(through, &textureKey, sizeof textureKey);
    for (size_t t = draw.firstTriangle; t < hashes_.size(); ++t)
        through = Mix(through, &hashes_[t], sizeof(uint64_t));
    draw.through = through;
    draws_.push_back(draw);
}

void FrameRecord::AddDamage(Box box) {
    box = box.Intersect({0, 0, width_, height_});
    if (box.empty()) return;
    // Absorbs every box it touches, again after each growth.
    for (size_t i = 0; i < damage_.size();) {
        if (damage_[i].Overlaps(box, kMergeSlack)) {
            box = box.Union(damage_[i]);
            damage_.erase(damage_.begin() + static_cast<long>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    damage_.push_back(box);
}

const std::vector<FrameRecord::Box>& FrameRecord::Damage(bool previousOnScreen) {
    damage_.clear();
    const Box screen{0, 0, width_, height_};
    const bool comparable =
        previousOnScreen && prevWidth_ == width_ && prevHeight_ == height_ && prevClear_ == clear_;
    unchangedDraws_ = 0;
    appendedOnly_ = false;
    if (!comparable) {
        damage_.push_back(screen);
    } else {
        // Rows scrolled into or out of a list add or drop triangles in the middle of the frame:
        // what comes before and after them still lines up, from the front and from the back. A
        // pixel outside the damage is then covered by the same triangles, in the same order.
        const size_t now = hashes_.size(), before = prevHashes_.size();
        size_t front = 0, back = 0;
        while (front < now && front < before && hashes_[front] == prevHashes_[front]) ++front;
        while (unchangedDraws_ < draws_.size() &&
               draws_[unchangedDraws_].firstTriangle + draws_[unchangedDraws_].triangleCount <= front)
            ++unchangedDraws_;
        while (back < now - front && back < before - front &&
               hashes_[now - 1 - back] == prevHashes_[before - 1 - back])
            ++back;
        appendedOnly_ = front == before && now > before;
        appendedFrom_ = before;
        if (now == before) {
            for (size_t i = front; i < now - back && damage_.size() <= kMaxBoxes; ++i) {
                if (hashes_[i] == prevHashes_[i]) continue;
                AddDamage(prevBounds_[i]);
                AddDamage(bounds_[i]);
            }
        } else {
            for (size_t i = front; i < before - back && damage_.size() <= kMaxBoxes; ++i)
                AddDamage(prevBounds_[i]);
            for (size_t i = front; i < now - back && damage_.size() <= kMaxBoxes; ++i) AddDamage(bounds_[i]);
        }
        long long area = 0;
        for (const Box& b : damage_) area += b.area();
        if (damage_.size() > kMaxBoxes || area > kMaxShare * static_cast<double>(screen.area()))
            damage_.assign(1, screen);
    }
    prevWidth_ = width_;
    prevHeight_ = height_;
    prevClear_ = clear_;
    prevHashes_.swap(hashes_);
    prevBounds_ = bounds_;
    hashes_.clear();
    return damage_;
}
