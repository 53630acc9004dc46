#pragma once
#include <cstdint>
#include <random>

// The shared uniform random generator. The game never seeds it; tests and tools do.
class Random {
public:
    static void InitState(uint32_t seed);
    // An integer drawn uniformly from [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float drawn uniformly from [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    static float Value();

private:
    static std::mt19937& Engine();
};
