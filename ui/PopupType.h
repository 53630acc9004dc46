/*
 * Numbers the popup kinds and turns a kind into its name as text. The enum and the switch below
 * have to be extended together.
 */
#pragma once
#include <cstdint>
#include <string>

// One value per popup template; the numbers are stable (12 was never used).
enum class PopupType : int32_t {
    // Zero, so a value-initialised PopupType means that there is no popup.
    PopupNone = 0,
    PopupNotice = 1,
    PopupAsk = 2,
    PopupCustomizeTile = 3,
    PopupLobbySpin = 4,
    PopupTileSelect = 5,
    PopupUserProfile = 6,
    PopupGameOver = 7,
    PopupGameResult = 8,
    PopupItemGet = 9,
    PopupLevelUp = 10,
    PopupOpenPuzzle = 11,
    PopupTileGacha = 13,
    PopupSongImport = 14,
};

// The function is inline because its body sits in a header that several source files include.
inline std::string PopupTypeName(PopupType t) {
    switch (t) {
        case PopupType::PopupNotice: return "PopupNotice";
        case PopupType::PopupAsk: return "PopupAsk";
        case PopupType::PopupCustomizeTile: return "PopupCustomizeTile";
        case PopupType::PopupLobbySpin: return "PopupLobbySpin";
        case PopupType::PopupTileSelect: return "PopupTileSelect";
        case PopupType::PopupUserProfile: return "PopupUserProfile";
        case PopupType::PopupGameOver: return "PopupGameOver";
        case PopupType::PopupGameResult: return "PopupGameResult";
        case PopupType::PopupItemGet: return "PopupItemGet";
        case PopupType::PopupLevelUp: return "PopupLevelUp";
        case PopupType::PopupOpenPuzzle: return "PopupOpenPuzzle";
        case PopupType::PopupTileGacha: return "PopupTileGacha";
        case PopupType::PopupSongImport: return "PopupSongImport";
        // PopupNone ends up here, and so does a number without an enumerator, such as 12. A new
        // kind without a case above would also be named PopupNone, and the default keeps the
        // compiler from pointing that out.
        default: return "PopupNone";
    }
}
