#pragma once
#include <cstdint>

// Counters of the current program run; never stored.
struct SessionData {
    static inline int32_t normalModePlayCount = 0;
};
