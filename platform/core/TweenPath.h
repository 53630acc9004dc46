#pragma once
#include <vector>

#include "platform/core/Math.h"

// A Catmull-Rom spline through points, walked at constant speed: each segment is sampled
// `resolution` times and positions are found by distance along the samples.
class TweenPath {
public:
    TweenPath() = default;
    TweenPath(std::vector<Vector3> points, int resolution);

    // The point at a fraction 0..1 of the path's length.
    Vector3 Evaluate(float fraction) const;
    float length() const { return length_; }
    const std::vector<Vector3>& points() const { return points_; }
    // The spline between points[i] and points[i + 1] at local parameter t (0..1).
    Vector3 SegmentPoint(size_t i, float t) const;

private:
    std::vector<Vector3> points_;
    std::vector<Vector3> samples_;
    std::vector<float> distances_;
    float length_ = 0;
};
