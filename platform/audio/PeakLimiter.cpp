#include "platform/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace {
// About 1.5 ms at 44.1 kHz: short enough not to be heard as latency in a press, long enough that the
// gain moves smoothly into a peak.
constexpr double kLookaheadSeconds = 0.0015;
// Time for the gain to come back from a deep cut; quicker recovery is heard as pumping.
constexpr double kReleaseSeconds = 0.12;
}  // namespace

PeakLimiter::PeakLimiter(int channels, int frequency, float ceiling)
    : channels_(std::max(1, channels)),
      lookahead_(std::max(2, static_cast<int>(std::lround(kLookaheadSeconds * std::max(1, frequency))))),
      ceiling_(ceiling),
      releaseStep_(static_cast<float>(1.0 - std::exp(-1.0 / (kReleaseSeconds * std::max(1, frequency))))) {
    Reset();
}

void PeakLimiter::Reset() {
    envelope_ = 1.f;
    head_ = 0;
    delayed_.assign(static_cast<size_t>(lookahead_) * channels_, 0.f);
    envelopes_.assign(lookahead_, 1.f);
    minima_.assign(lookahead_, 1.f);
}

void PeakLimiter::Process(float* samples, int frames) {
    const auto span = static_cast<size_t>(lookahead_);
    for (int f = 0; f < frames; ++f) {
        float* frame = samples + static_cast<size_t>(f) * channels_;
        float peak = 0.f;
        for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::fabs(frame[c]));
        // The gain this frame needs, held and released slowly: never above what the frame needs.
        const float needed = peak > ceiling_ ? ceiling_ / peak : 1.f;
        envelope_ = std::min(needed, envelope_ + (1.f - envelope_) * releaseStep_);

        const size_t slot = static_cast<size_t>(head_);
        envelopes_[slot] = envelope_;
        float lowest = 1.f;
        for (const float e : envelopes_) lowest = std::min(lowest, e);
        minima_[slot] = lowest;
        // Every span averaged here holds the oldest frame, so the average is at most what it needs.
        float sum = 0.f;
        for (const float m : minima_) sum += m;
        const float gain = std::min(sum / static_cast<float>(span), envelopes_[(slot + 1) % span]);

        // The new frame joins the delay line; the oldest, as far back as the spans reach, leaves with that
        // gain.
        std::copy(frame, frame + channels_, delayed_.data() + slot * channels_);
        const float* oldest = delayed_.data() + ((slot + 1) % span) * channels_;
        for (int c = 0; c < channels_; ++c) frame[c] = std::clamp(oldest[c] * gain, -ceiling_, ceiling_);
        head_ = static_cast<int>((slot + 1) % span);
    }
}
