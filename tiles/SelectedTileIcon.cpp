/*
 * Keeps a picture of the selected tile on a button. Create hides the generic icon and adds the new
 * one, Awake subscribes to selection changes, and each change runs Refresh, which reads the
 * current sprite from the player data. OnDestroy ends the subscription.
 */
#include "tiles/SelectedTileIcon.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progression/PlayerDataManager.h"

namespace {
using EventType = PlayerDataManager::EventType;

// Used for both adding and removing, so the two calls describe the same handler.
DataChangeEvent RefreshIcon(SelectedTileIcon* icon) {
    return DataChangeEvent(icon, &SelectedTileIcon::Refresh);
}
}  // namespace

void SelectedTileIcon::Refresh() {
    Image* image = imageTile.get();
    if (!image) return;
    image->sprite = PlayerDataManager::Instance()->GetSelectedTileSprite();
    // With no sprite the image is disabled rather than drawn as a plain rectangle.
    image->SetEnabled(image->sprite != nullptr);
}

void SelectedTileIcon::Awake() {
    Refresh();
    PlayerDataManager::Instance()->AddEvent(EventType::Tile_Select_Change, RefreshIcon(this));
    subscribed_ = true;
}

void SelectedTileIcon::OnDestroy() {
    // If Awake never ran there is no subscription to remove.
    if (!subscribed_) return;
    subscribed_ = false;
    if (PlayerDataManager* player = PlayerDataManager::InstanceIfExists())
        player->RemoveEvent(EventType::Tile_Select_Change, RefreshIcon(this));
}

SelectedTileIcon* SelectedTileIcon::Create(Button* tileSelectButton) {
    if (!tileSelectButton) return nullptr;
    GameObject* button = tileSelectButton->gameObject();
    // The old icon is found by its object name and only hidden, so renaming it would leave both
    // pictures on the button.
    for (const auto& child : button->children())
        if (child->name() == "Icon") child->SetActive(false);
    GameObject* go = GameObject::Create("SelectedTileIcon", button);
    // A 16 x 24 tile three times over, where the generic icon sat.
    go->transform()->Place({0.5f, 0.62f}, {48, 72});
    Image* image = go->AddComponent<Image>();
    // Taps pass through the picture to the button beneath it.
    image->raycastTarget = false;
    SelectedTileIcon* icon = go->AddComponent<SelectedTileIcon>();
    icon->imageTile = image;
    // If Awake already ran inside AddComponent, imageTile was still empty and its Refresh returned
    // early, so the picture is filled here.
    icon->Refresh();
    return icon;
}
