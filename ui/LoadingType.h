#pragma once
#include <cstdint>

// The overlay of an animated scene switch; the value indexes the overlay table.
enum class LoadingType : int32_t { None = -1, Fade_Default = 0, Dissolve = 1 };
