#pragma once
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

// A stereo sine clip that starts at full level, so its first mixed sample is not zero.
inline std::shared_ptr<AudioClip> MakeToneClip(const std::string& name, float seconds, float level = 0.25f,
                                               int frequency = 44100, int channels = 2) {
    const int frames = static_cast<int>(seconds * frequency);
    std::vector<int16_t> samples(static_cast<size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i) {
        const double v = std::cos(2.0 * 3.14159265358979 * 440.0 * i / frequency) * level * 32767.0;
        for (int c = 0; c < channels; ++c)
            samples[static_cast<size_t>(i) * channels + c] = static_cast<int16_t>(v);
    }
    return std::make_shared<AudioClip>(name, std::move(samples), channels, frequency);
}
