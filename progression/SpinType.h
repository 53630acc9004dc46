#pragma once
#include <cstdint>

// The kind of turn of the daily prize wheel the player has left today.
enum class SpinType : int32_t { None = 0, Free = 1, Ad = 2 };

// The enumerator's name, as the analytics reports carry it.
constexpr const char* SpinTypeName(SpinType type) {
    switch (type) {
        case SpinType::Free:
            return "Free";
        case SpinType::Ad:
            return "Ad";
        case SpinType::None:
            break;
    }
    return "None";
}
