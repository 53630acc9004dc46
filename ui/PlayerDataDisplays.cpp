/*
 * Creates the popup manager and the two shared displays where they do not exist yet, then routes
 * the player data's hooks to them. The listeners look up their display or popup manager at the
 * moment an event arrives and capture nothing, so they hold no pointer that could go stale.
 */
#include "ui/PlayerDataDisplays.h"

#include "data/TileData.h"
#include "platform/core/GameObject.h"
#include "progression/PlayerDataManager.h"
#include "ui/JewelMainUI.h"
#include "ui/PopupItemGet.h"
#include "ui/PopupLevelUp.h"
#include "ui/PopupManager.h"
#include "ui/UserLevelMainUI.h"

void PlayerDataDisplays::Install(GameObject* managersRoot) {
    if (!PopupManager::InstanceIfExists()) managersRoot->AddComponent<PopupManager>();
    if (!UserLevelMainUI::InstanceIfExists())
        GameObject::Create("UserLevelMainUI", managersRoot)->AddComponent<UserLevelMainUI>();
    if (!JewelMainUI::InstanceIfExists())
        GameObject::Create("JewelMainUI", managersRoot)->AddComponent<JewelMainUI>();
    ConnectHooks();
}

void PlayerDataDisplays::ConnectHooks() {
    // Once per player-data manager, however often start-up runs.
    static Ref<PlayerDataManager> connected;
    PlayerDataManager* player = PlayerDataManager::Instance();
    // A second listener on the same manager would fly every gain twice; a different manager
    // instance is connected afresh.
    if (connected.get() == player) return;
    connected = player;
    PlayerDataHooks& hooks = player->hooks;
    hooks.jewelGained.AddListener([](int amount, EarnedBy, float x, float y, float delay) {
        JewelMainUI::Instance()->PlayJewelEffect(amount, {x, y}, delay);
    });
    // Spending writes the new balance without any flight, even while gained jewels are still
    // landing.
    hooks.jewelUsed.AddListener(
        [](int, ConsumedBy, int balance) { JewelMainUI::Instance()->SetJewelCount(balance); });
    // The popup is filled after opening, and skipped when Open returns null.
    hooks.levelGained.AddListener([](const LevelData& reached) {
        if (auto* popup = PopupManager::Instance()->Open<PopupLevelUp>(PopupType::PopupLevelUp))
            popup->SetData(reached);
    });
    hooks.tileUnlocked.AddListener([](const TileData& tile, EarnedBy) {
        if (auto* popup = PopupManager::Instance()->Open<PopupItemGet>(PopupType::PopupItemGet))
            popup->SetData(tile);
    });
}
