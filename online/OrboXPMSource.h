#pragma once
#include <cstdint>

// Where a cross-promotion image is shown.
enum class OrboXPMSource : int32_t { Icon = 0, Banner = 1, Popup = 2, Message = 3 };
