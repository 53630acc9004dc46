/*
 * Turns the enumerators of five types into the text that events report, with one switch per type
 * and no shared state. Each string repeats its enumerator's spelling, so renaming an enumerator
 * here without its string leaves the reported text as it was. A value that no case matches still
 * yields a usable name: "ETC" in three of the functions, "Free" in the other two.
 */
#include "ads_analytics/AppEventNames.h"

std::string EarnedByName(EarnedBy value) {
    switch (value) {
        case EarnedBy::Game_Reward:
            return "Game_Reward";
        case EarnedBy::BonusTile:
            return "BonusTile";
        case EarnedBy::Level_Up:
            return "Level_Up";
        case EarnedBy::Reward_AD:
            return "Reward_AD";
        case EarnedBy::Gift_Box:
            return "Gift_Box";
        case EarnedBy::DailySpin:
            return "DailySpin";
        case EarnedBy::Puzzle_Open:
            return "Puzzle_Open";
        case EarnedBy::Use_Jewel:
            return "Use_Jewel";
        case EarnedBy::Gotcha:
            return "Gotcha";
        default:
            // Also catches an enumerator added later without a case of its own: it compiles and is
            // reported as "ETC" until it gets one.
            return "ETC";
    }
}

std::string ConsumedByName(ConsumedBy value) {
    switch (value) {
        case ConsumedBy::Unlock_Song:
            return "Unlock_Song";
        case ConsumedBy::Unlock_Tile:
            return "Unlock_Tile";
        case ConsumedBy::TileGotcha:
            return "TileGotcha";
        case ConsumedBy::Add_Tile_Slot:
            return "Add_Tile_Slot";
        default:
            return "ETC";
    }
}

std::string UnlockTypeName(UnlockType value) {
    switch (value) {
        case UnlockType::Free:
            return "Free";
        case UnlockType::Jewel:
            return "Jewel";
        case UnlockType::AD:
            return "AD";
        case UnlockType::Puzzle:
            return "Puzzle";
    }
    // With no default above, a compiler that checks enum switches can point out a missing case.
    // This return serves values outside the enumeration, which would otherwise run off the end of
    // the function.
    return "Free";
}

std::string ContinueCostTypeName(ContinueCostType value) {
    switch (value) {
        case ContinueCostType::Jewel:
            return "Jewel";
        case ContinueCostType::AD:
            return "AD";
        case ContinueCostType::Free:
            return "Free";
    }
    return "Free";
}

std::string LobbySonButtonPlacementName(LobbySonButtonPlacement value) {
    switch (value) {
        case LobbySonButtonPlacement::Music:
            return "Music";
        case LobbySonButtonPlacement::Favorite:
            return "Favorite";
        case LobbySonButtonPlacement::EndRecommend:
            return "EndRecommend";
        default:
            return "ETC";
    }
}
