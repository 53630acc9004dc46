#pragma once

struct LobbySceneView;

// Connects the tile collection to the rest of the game: its popups, the puzzle pieces granted by
// rewards and draws, and the lobby's tile button.
class TileCollection {
public:
    // Once the popup manager and the player data exist: adds the collection's popups to the popup
    // table and opens the puzzle popup for every puzzle piece gained.
    static void Install();
    // The lobby's tile button: opens the collection.
    static void OpenTileSelect();
    // Shows the selected tile on the lobby's tile button.
    static void ShowSelectedTile(const LobbySceneView& view);
};
