#pragma once
#include <cstdint>

// Which overlay hides an animated scene switch; the value indexes SceneLoading::loadingAnimation.
enum class LoadingType : int32_t { None = -1, Fade_Default = 0, Dissolve = 1 };
