#pragma once
#include <cstdint>

// What a chord turns into on the board: how many tiles, how wide, and whether they are held.
enum class TileGenerateType : int32_t {
    None = 0,
    Normal = 1,
    Normal_Double = 2,
    Long = 3,
    Long_Double = 4,
    Normal_Big = 5,
    Long_Big = 6,
};

// The enumeration value's name as written in code ("Normal_Double"); "None" for unknown values.
constexpr const char* TileGenerateTypeName(TileGenerateType type) {
    switch (type) {
        case TileGenerateType::Normal:
            return "Normal";
        case TileGenerateType::Normal_Double:
            return "Normal_Double";
        case TileGenerateType::Long:
            return "Long";
        case TileGenerateType::Long_Double:
            return "Long_Double";
        case TileGenerateType::Normal_Big:
            return "Normal_Big";
        case TileGenerateType::Long_Big:
            return "Long_Big";
        case TileGenerateType::None:
            break;
    }
    return "None";
}

// One tap or hold tile, one lane wide.
constexpr bool IsSingleTile(TileGenerateType type) {
    return type == TileGenerateType::Normal || type == TileGenerateType::Long;
}
// Two tiles two lanes apart.
constexpr bool IsDoubleTile(TileGenerateType type) {
    return type == TileGenerateType::Normal_Double || type == TileGenerateType::Long_Double;
}
// One tile two lanes wide.
constexpr bool IsBigTile(TileGenerateType type) {
    return type == TileGenerateType::Normal_Big || type == TileGenerateType::Long_Big;
}
// A tile that is held for its length.
constexpr bool IsLongTile(TileGenerateType type) {
    return type == TileGenerateType::Long || type == TileGenerateType::Long_Double ||
           type == TileGenerateType::Long_Big;
}
