#pragma once

// Tuning constants shared by the game's screens.
struct GameSetting {
    struct TileSize {
        int x;
        int y;
    };

    static constexpr int customizeStayInterstitialSecond = 60;
    static constexpr int lobbyStayInterstitialSecond = 60;
    static constexpr int gachaJewelPrice = 50;
    static constexpr int puzzleBunusJewel = 10;
    // Width and height in pixels of a tile picture.
    static constexpr TileSize tileSize{16, 24};

    static constexpr float GetTileRatio() {
        return static_cast<float>(tileSize.x) / static_cast<float>(tileSize.y);
    }
};
