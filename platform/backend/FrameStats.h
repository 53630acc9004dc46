#pragma once
#include <string>

class Renderer;

// Frames per second and frame time over the last quarter second, for the F3 overlay: the label
// changes four times a second so it stays readable and its text is rendered that often only.
class FrameStats {
public:
    // One presented frame at `now` (seconds on a steady clock).
    void Tick(double now);
    // "60 fps  16.7 ms (worst 18.2)"; empty before the first quarter second has passed.
    const std::string& label() const { return label_; }
    // The label in the top-left corner, on a dark plate.
    void Draw(Renderer& renderer) const;

    static constexpr double kWindow = 0.25;

private:
    double windowStart_ = -1;
    double last_ = -1;
    int frames_ = 0;
    double worst_ = 0;
    std::string label_;
};
