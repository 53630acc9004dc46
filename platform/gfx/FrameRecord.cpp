#include "platform/gfx/FrameRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gfx/QuadBlits.h"

namespace {
// Damage boxes closer than this are drawn as one; past kMaxBoxes or kMaxShare of the screen the
// whole screen is drawn, which is then cheaper than many overlapping passes.
constexpr int kMergeSlack = 16;
constexpr size_t kMaxBoxes = 48;
constexpr double kMaxShare = 0.9;
// Near boxes are merged unless their union is mostly pixels neither needs (the thin edges of a
// moving rectangle around what covers its middle).
constexpr long long kMergeAnyway = 64 * 64;
// Cut-outs of covered areas stop once a damaged area is in this many pieces.
constexpr size_t kMaxPieces = 16;

uint8_t Channel(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// The parts of a outside b: up to four boxes, appended to out.
void Subtract(const FrameRecord::Box& a, const FrameRecord::Box& b, std::vector<FrameRecord::Box>& out) {
    const FrameRecord::Box cut = a.Intersect(b);
    if (cut.empty()) {
        out.push_back(a);
        return;
    }
    const FrameRecord::Box parts[4] = {{a.x0, a.y0, a.x1, cut.y0},
                                       {a.x0, cut.y1, a.x1, a.y1},
                                       {a.x0, cut.y0, cut.x0, cut.y1},
                                       {cut.x1, cut.y0, a.x1, cut.y1}};
    for (const FrameRecord::Box& p : parts)
        if (!p.empty()) out.push_back(p);
}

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
    looks_.clear();
    fillOf_.clear();
    fills_.clear();
    opaque_.clear();
}

void FrameRecord::Add(const Texture2D* texture, uint64_t textureKey, const Box& clip,
                      std::span<const Vertex> vertices, std::span<const int> indices) {
    Draw draw{texture, clip, vertices_.size(), vertices.size(), hashes_.size(), indices.size() / 3};
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    const auto h = static_cast<float>(height_);
    // Pairs of triangles from the draw's start, as the renderer pairs them into rectangles.
    const size_t firstTriangle = hashes_.size();
    fillOf_.resize(firstTriangle + indices.size() / 3, -1);
    RectQuad quad;
    for (size_t t = 0; !texture && t + 5 < indices.size(); t += 6) {
        if (!QuadBlits::Match(vertices, &indices[t], false, quad)) continue;
        const int x0 = static_cast<int>(std::lround(quad.x0)), x1 = static_cast<int>(std::lround(quad.x1));
        const int y0 = static_cast<int>(std::lround(quad.y0)), y1 = static_cast<int>(std::lround(quad.y1));
        const Color& c = quad.color;
        Fill fill{Box{x0, height_ - y1, x1, height_ - y0}.Intersect(clip),
                  (uint32_t(Channel(c.r)) << 24) | (uint32_t(Channel(c.g)) << 16) |
                      (uint32_t(Channel(c.b)) << 8) | Channel(c.a),
                  firstTriangle + t / 3};
        if (c.a <= 0) fill.box = {};  // draws nothing
        if (fill.opaque() && !fill.box.empty()) opaque_.push_back(fill.first);
        fillOf_[fill.first] = fillOf_[fill.first + 1] = static_cast<int>(fills_.size());
        fills_.push_back(fill);
    }
    uint64_t base = Mix(1469598103934665603ull, &textureKey, sizeof textureKey);
    base = Mix(base, &clip, sizeof clip);
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        uint64_t hash = base, look = base;
        // Colours without alpha: a fading or pulsing triangle still lines up.
        for (size_t k = 0; k < 3; ++k) {
            const Color& c = vertices[indices[t + k]].color;
            const float rgb[3] = {c.r, c.g, c.b};
            look = Mix(look, rgb, sizeof rgb);
        }
        looks_.push_back(look);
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
        const Box& other = damage_[i];
        if (other.Overlaps(box, kMergeSlack) &&
            box.Union(other).area() <= 2 * (box.area() + other.area()) + kMergeAnyway) {
            box = box.Union(damage_[i]);
            damage_.erase(damage_.begin() + static_cast<long>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    damage_.push_back(box);
}

size_t FrameRecord::PrevOf(size_t i) const {
    if (i < split_) return i;
    if (shift_ >= 0 && i < split_ + static_cast<size_t>(shift_)) return kNone;
    return static_cast<size_t>(static_cast<long>(i) - shift_);
}

void FrameRecord::AddUncovered(Box box, size_t from) {
    // A pixel that an opaque fill drawn later covers in both frames shows that fill (and what comes
    // after it, which is damaged on its own if it changed) whatever happened under it.
    pieces_.assign(1, box);
    auto j = std::lower_bound(opaque_.begin(), opaque_.end(), from);
    for (; j != opaque_.end() && !pieces_.empty() && pieces_.size() <= kMaxPieces; ++j) {
        const size_t then = PrevOf(*j);
        if (then == kNone) continue;
        const int before = prevFillOf_[then];
        if (before < 0 || prevFills_[static_cast<size_t>(before)].first != then ||
            !prevFills_[static_cast<size_t>(before)].opaque())
            continue;
        const Box cover = fills_[static_cast<size_t>(fillOf_[*j])].box.Intersect(
            prevFills_[static_cast<size_t>(before)].box);
        if (cover.empty()) continue;
        const size_t count = pieces_.size();
        for (size_t k = 0; k < count; ++k) Subtract(pieces_[k], cover, pieces_);
        pieces_.erase(pieces_.begin(), pieces_.begin() + static_cast<long>(count));
    }
    for (const Box& piece : pieces_) AddDamage(piece);
}

void FrameRecord::AddChanged(size_t i) {
    const size_t then = PrevOf(i);
    const int now = fillOf_[i], before = prevFillOf_[then];
    if (now >= 0 && before >= 0) {
        const Fill& a = prevFills_[static_cast<size_t>(before)];
        const Fill& b = fills_[static_cast<size_t>(now)];
        if (a.first == PrevOf(b.first) && a.rgba == b.rgba) {
            // The same fill moved or resized: only the pixels it newly covers or uncovers change.
            // Both halves come here; the first one covers the fill.
            if (i != b.first && hashes_[b.first] != prevHashes_[a.first]) return;
            parts_.clear();
            Subtract(a.box, b.box, parts_);
            Subtract(b.box, a.box, parts_);
            for (const Box& part : parts_) AddUncovered(part, b.first + 2);
            return;
        }
    }
    const size_t from = now >= 0 ? fills_[static_cast<size_t>(now)].first + 2 : i + 1;
    AddUncovered(prevBounds_[then], from);
    AddUncovered(bounds_[i], from);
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
        // Where triangles were added or dropped, what they show lines the rest up: the same looks
        // from the front and from the back, around one run that is new or gone.
        size_t looksFront = front, looksBack = std::min(back, std::min(now, before) - front);
        while (looksFront < now && looksFront < before && looks_[looksFront] == prevLooks_[looksFront])
            ++looksFront;
        looksBack = std::min(looksBack, std::min(now, before) - looksFront);
        while (looksBack < std::min(now, before) - looksFront &&
               looks_[now - 1 - looksBack] == prevLooks_[before - 1 - looksBack])
            ++looksBack;
        split_ = now;
        shift_ = 0;
        if (now == before || looksFront + looksBack == std::min(now, before)) {
            if (now != before) {
                split_ = looksFront;
                shift_ = static_cast<long>(now) - static_cast<long>(before);
            }
            for (size_t i = front; i < now - back && damage_.size() <= kMaxBoxes; ++i) {
                const size_t then = PrevOf(i);
                if (then == kNone)
                    AddUncovered(bounds_[i], i + 1);
                else if (hashes_[i] != prevHashes_[then])
                    AddChanged(i);
            }
            // Dropped triangles: what opaque fills after where they were cover stays.
            for (size_t p = split_; shift_ < 0 && p < split_ + static_cast<size_t>(-shift_); ++p)
                AddUncovered(prevBounds_[p], split_);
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
    // The first draw's fills are drawn whole, less what its later opaque fills cover: either way
    // a first opaque fill over the whole target leaves no pixel unpainted.
    const Fill* first = fills_.empty() ? nullptr : &fills_.front();
    startsOpaque_ = first && first->first == 0 && first->opaque() && !draws_.empty() &&
                    draws_.front().triangleCount >= 2 && first->box.x0 <= 0 && first->box.y0 <= 0 &&
                    first->box.x1 >= width_ && first->box.y1 >= height_;
    prevWidth_ = width_;
    prevHeight_ = height_;
    prevClear_ = clear_;
    prevHashes_.swap(hashes_);
    prevBounds_ = bounds_;
    prevLooks_.swap(looks_);
    prevFillOf_.swap(fillOf_);
    prevFills_.swap(fills_);
    hashes_.clear();
    return damage_;
}
