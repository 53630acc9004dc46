/*
 * Scales pointer positions to drawable pixels with y flipped, and keeps a table from device finger
 * ids to small numbers. Both conversions read the stored sizes, so SetSizes has to run again after
 * a size change.
 */
#include "platform/backend/PointerMapper.h"

#include <algorithm>

void PointerMapper::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    // At least 1, so the divisions in FromWindow stay defined for a zero-sized window.
    windowWidth_ = std::max(windowWidth, 1);
    windowHeight_ = std::max(windowHeight, 1);
    drawableWidth_ = std::max(drawableWidth, 1);
    drawableHeight_ = std::max(drawableHeight, 1);
}

Vector2 PointerMapper::FromWindow(float x, float y) const {
    const float sx = static_cast<float>(drawableWidth_) / windowWidth_;
    const float sy = static_cast<float>(drawableHeight_) / windowHeight_;
    // With a 400x300 window on an 800x600 drawable, (100, 50) becomes (200, 600 - 100) = (200,
    // 500).
    return {x * sx, drawableHeight_ - y * sy};
}

Vector2 PointerMapper::FromTouch(float nx, float ny) const {
    return {nx * drawableWidth_, drawableHeight_ - ny * drawableHeight_};
}

int PointerMapper::FingerDown(int64_t deviceFinger) {
    if (const int known = Finger(deviceFinger); known > 0) return known;
    int next = 1;
    // With 1 and 3 held, the next finger gets 2.
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == next; }))
        ++next;
    fingers_[deviceFinger] = next;
    return next;
}

int PointerMapper::Finger(int64_t deviceFinger) const {
    const auto it = fingers_.find(deviceFinger);
    return it == fingers_.end() ? -1 : it->second;
}

void PointerMapper::FingerUp(int64_t deviceFinger) {
    fingers_.erase(deviceFinger);
}

std::vector<int> PointerMapper::ReleaseAll() {
    std::vector<int> ids;
    for (const auto& [device, id] : fingers_) ids.push_back(id);
    fingers_.clear();
    return ids;
}
