#pragma once

class GameObject;

// Puts up the popup layer and the shared jewel and level displays on the managers' root, and connects
// the player data's hooks to them: gained jewels fly into the counter, spent ones show at once, a new
// level opens the level-up popup and a newly owned skin the item-got popup.
class PlayerDataDisplays {
public:
    static void Install(GameObject* managersRoot);
    // Only the hooks (the displays and popups are found or made through their Instance).
    static void ConnectHooks();
};
