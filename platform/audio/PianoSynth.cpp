#include "platform/audio/PianoSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/audio/PianoNotes.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
}

PianoTake PianoSynth::Render(int midi, int sampleRate, float holdSeconds, float totalSeconds) {
    const int frames = static_cast<int>(totalSeconds * sampleRate);
    const int holdFrames = static_cast<int>(holdSeconds * sampleRate);
    PianoTake take(static_cast<size_t>(frames) * 2, 0.f);
    const double f0 = PianoNotes::FrequencyOf(midi);
    const double height = (midi - 21) / 87.0;  // 0 at A0, 1 at C8

    // String stiffness grows toward the treble; low strings ring much longer.
    const double inharmonicity = 0.00005 * std::pow(10.0, 2.0 * height);
    const double baseDecay = 3.2 * std::pow(0.12, height);  // seconds, for the slow stage
    const double releaseDecay = 0.08 + 0.1 * (1.0 - height);
    const double nyquistGuard = 0.45 * sampleRate;

    std::vector<double> buffer(static_cast<size_t>(frames), 0.0);
    double* mono = buffer.data();
    for (int n = 1; n <= 14; ++n) {
        const double fn = n * f0 * std::sqrt(1.0 + inharmonicity * n * n);
        if (fn >= nyquistGuard || fn > 10000.0) break;
        // The hammer strikes about an eighth along the string, which weakens every eighth partial.
        const double strike = std::fabs(std::sin(kPi * n / 8.0)) + 0.15;
        const double amplitude = strike / std::pow(n, 1.1 + 0.6 * height);
        const double slow = baseDecay / (1.0 + 0.35 * (n - 1));
        // Each stage of a partial is a decaying two-pole resonator: one multiply-add pair per sample. The low
        // partials add a fast first stage, the quick drop after the strike.
        const int stages = n <= 6 ? 2 : 1;
        for (int stage = 0; stage < stages; ++stage) {
            const double decay = stage == 0 ? slow : slow * 0.12;
            const double level = amplitude * (stages == 1 ? 1.0 : stage == 0 ? 0.35 : 0.65);
            const double w = 2.0 * kPi * fn / sampleRate;
            double r = std::exp(-1.0 / (decay * sampleRate));
            double a1 = 2.0 * r * std::cos(w), a2 = r * r;
            // Start as level * r^i * sin(w * i).
            double y1 = -level * std::sin(w) / r, y2 = -level * std::sin(2.0 * w) / (r * r);
            for (int i = 0; i < frames; ++i) {
                if (i == holdFrames) {
                    // The damper meets the string.
                    r = std::min(r, std::exp(-1.0 / (releaseDecay * sampleRate)));
                    a1 = 2.0 * r * std::cos(w);
                    a2 = r * r;
                }
                const double y = a1 * y1 - a2 * y2;
                mono[i] += y;
                y2 = y1;
                y1 = y;
            }
        }
    }

    // The thump of the hammer: a few milliseconds of noise, low-passed, dying at once.
    uint32_t seed = 0x9E3779B9u ^ static_cast<uint32_t>(midi * 2654435761u);
    double lp = 0.0;
    const double thumpDecay = std::exp(-1.0 / (0.004 * sampleRate));
    const double lpCoef = std::min(0.5, 2.0 * kPi * std::min(4.0 * f0, 3000.0) / sampleRate);
    double thumpEnv = 0.25;
    for (int i = 0; i < frames && thumpEnv > 1e-5; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double noise = (static_cast<double>(seed >> 8) / 8388608.0) - 1.0;
        lp += lpCoef * (noise - lp);
        mono[i] += thumpEnv * lp;
        thumpEnv *= thumpDecay;
    }

    // A 1.5 ms rise, so the strike is sharp but does not click.
    const int attack = std::max(1, static_cast<int>(0.0015 * sampleRate));
    // Low keys sit a little to the left, high keys to the right, as heard from the bench.
    const double pan = 0.5 + 0.3 * (height - 0.5);
    const double left = std::cos(pan * kPi / 2) * std::sqrt(2.0),
                 right = std::sin(pan * kPi / 2) * std::sqrt(2.0);
    for (int i = 0; i < frames; ++i) {
        double v = mono[i];
        if (i < attack) v *= static_cast<double>(i + 1) / attack;
        take[static_cast<size_t>(i) * 2] = static_cast<float>(v * left);
        take[static_cast<size_t>(i) * 2 + 1] = static_cast<float>(v * right);
    }
    return take;
}
