#include "lobby/LobbyTopBar.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/JewelMainUI.h"
#include "ui/UserLevelMainUI.h"

namespace {
// Places plate so that its pivot sits at the same fraction of slot's on-screen rectangle; with
// takeSize the plate also takes the slot's size (the two layers may scale differently).
void Pin(RectTransform* plate, const RectTransform* slot, bool takeSize) {
    if (!plate || !slot) return;
    Vector3 corners[4];
    slot->GetWorldCorners(corners);
    const Vector2 min{corners[0].x, corners[0].y};
    const Vector2 size{corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    if (takeSize) {
        const RectTransform* layer = plate->parent();
        const Vector2 scale = layer ? layer->lossyScale() : Vector2{1, 1};
        if (scale.x > 0 && scale.y > 0) plate->sizeDelta = {size.x / scale.x, size.y / scale.y};
    }
    const Vector2 at{min.x + plate->pivot.x * size.x, min.y + plate->pivot.y * size.y};
    plate->SetPosition({at.x, at.y, plate->position().z});
}
}  // namespace

void LobbyTopBar::PinDisplays() const {
    Pin(UserLevelMainUI::Instance()->levelPlate.get(), levelSlot.get(), true);
    Pin(JewelMainUI::Instance()->jewelPlate.get(), jewelSlot.get(), false);
}

LobbyTopBar* BuildLobbyTopBar(RectTransform* levelSlot, RectTransform* jewelSlot) {
    LobbyTopBar* bar = levelSlot->gameObject()->AddComponent<LobbyTopBar>();
    bar->levelSlot = levelSlot;
    bar->jewelSlot = jewelSlot;
    return bar;
}
