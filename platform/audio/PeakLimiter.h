#pragma once
#include <vector>

// Keeps a summed signal under a ceiling without touching anything that already stays under it. The gain
// for each sample is the lowest any sample within the look-ahead needs, smoothed over the same span, so a
// loud chord is turned down just before it arrives instead of being cut flat; it recovers gradually
// afterwards. The output runs LookaheadFrames() behind the input.
class PeakLimiter {
public:
    // -0.5 dBFS: every built-in song's preview peaks lower (the loudest near -1 dBFS), so they pass
    // unchanged, and a sum above it still keeps a little room below full scale.
    static constexpr float kDefaultCeiling = 0.9441f;

    PeakLimiter(int channels, int frequency, float ceiling = kDefaultCeiling);

    // Limits interleaved samples in place (full scale is 1).
    void Process(float* samples, int frames);
    void Reset();
    int LookaheadFrames() const { return lookahead_ - 1; }
    float ceiling() const { return ceiling_; }

private:
    int channels_;
    int lookahead_;
    float ceiling_;
    float releaseStep_;
    float envelope_ = 1.f;
    int head_ = 0;                  // next slot of the rings below
    std::vector<float> delayed_;    // lookahead_ frames of input, interleaved
    std::vector<float> envelopes_;  // the needed gain of those frames
    std::vector<float> minima_;     // lowest needed gain of each span of lookahead_ frames ending there
};
