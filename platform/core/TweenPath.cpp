/*
 * Samples a spline through the given points and finds positions on it by travelled distance. The
 * constructor fills two parallel arrays, one of sample positions and one of the length covered up
 * to each. Evaluate searches the lengths and interpolates between neighbouring samples, so equal
 * fractions cover nearly equal distances however unevenly the points are spaced.
 */
#include "platform/core/TweenPath.h"

#include <algorithm>
#include <cmath>

namespace {
Vector3 Sub(Vector3 a, Vector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
float Len(Vector3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}
}  // namespace

TweenPath::TweenPath(std::vector<Vector3> points, int resolution) : points_(std::move(points)) {
    resolution = std::max(1, resolution);
    if (points_.empty()) return;
    samples_.push_back(points_.front());
    distances_.push_back(0);
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        // k starts at 1 because a segment's start is already stored as the previous sample. Three
        // points at resolution 10 give 21 samples.
        for (int k = 1; k <= resolution; ++k) {
            const Vector3 p = SegmentPoint(i, static_cast<float>(k) / static_cast<float>(resolution));
            length_ += Len(Sub(p, samples_.back()));
            samples_.push_back(p);
            distances_.push_back(length_);
        }
    }
}

Vector3 TweenPath::SegmentPoint(size_t i, float t) const {
    const size_t n = points_.size();
    const Vector3 p1 = points_[i];
    const Vector3 p2 = points_[std::min(i + 1, n - 1)];
    // The ends are continued by mirroring their neighbour, so the curve leaves and enters straight.
    const Vector3 p0 = i > 0 ? points_[i - 1] : p1 + Sub(p1, p2);
    const Vector3 p3 = i + 2 < n ? points_[i + 2] : p2 + Sub(p2, p1);
    const float t2 = t * t, t3 = t2 * t;
    auto axis = [&](float a, float b, float c, float d) {
        return 0.5f *
               (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
    };
    return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y), axis(p0.z, p1.z, p2.z, p3.z)};
}

Vector3 TweenPath::Evaluate(float fraction) const {
    if (samples_.empty()) return {};
    if (samples_.size() == 1 || length_ <= 0) return fraction < 1 ? samples_.front() : samples_.back();
    if (fraction >= 1) return points_.back();
    if (fraction <= 0) return points_.front();
    const float d = fraction * length_;
    // distances_ never decreases, as the binary search needs. With distances 0, 2, 6 and fraction
    // 0.5, d is 3, hi is 2, lo is 1 and t is 0.25.
    const auto it = std::lower_bound(distances_.begin(), distances_.end(), d);
    // At least 1, so that lo stays a valid index when the search stops at the first sample.
    const size_t hi = static_cast<size_t>(std::max<std::ptrdiff_t>(1, it - distances_.begin()));
    const size_t lo = hi - 1;
    const float span = distances_[hi] - distances_[lo];
    const float t = span > 0 ? (d - distances_[lo]) / span : 0;
    return Vector3::Lerp(samples_[lo], samples_[hi], t);
}
