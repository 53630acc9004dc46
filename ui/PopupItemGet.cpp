/*
 * Shows one tile's sprite, enlarged over a glow, with a line of text and an OK button. Build
 * creates the objects and stores the image and text in the popup; SetData then fills them for the
 * tile at hand and can run again on the same popup, since it sets the sprite and the size afresh.
 */
#include "ui/PopupItemGet.h"

#include "audio/SoundManager.h"
#include "data/LocalizingStringManager.h"
#include "data/TileData.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/PopupStyle.h"

namespace {
// The skins are small pixel art; shown 15 times over they fill the panel's picture area.
constexpr float kItemScale = 15;
}  // namespace

void PopupItemGet::SetData(const TileData& tile) {
    if (Image* image = imageItem.get()) {
        image->sprite = tile.GetSprite();
        // Set in both directions, because an earlier tile without a sprite may have left the image
        // of a reused popup switched off.
        image->SetEnabled(image->sprite != nullptr);
        if (image->sprite) {
            // The native size has to come first: it replaces the size left by the last tile, which
            // would otherwise be multiplied again. A native size of 16 by 24 becomes 240 by 360.
            image->SetNativeSize();
            image->transform()->sizeDelta = image->transform()->sizeDelta * kItemScale;
        }
    }
    LocalizingStringManager::Instance()->SetLangValue(textDesc.get(), "Popup_Item_Get_Tile_Desc");
}

void PopupItemGet::PlayOpenSound() {
    SoundManager::Instance()->PlaySFX("sfx_level_up_and_item_get");
}

GameObject* PopupItemGet::Build(GameObject* parent) {
    PopupStyle::Frame frame =
        PopupStyle::BuildFrame(parent, "PopupItemGet", {620, 820}, "Popup_Item_Get_Title", true);
    PopupItemGet* popup = frame.root->AddComponent<PopupItemGet>();
    PopupStyle::BindClose(frame, popup);
    GameObject* panel = frame.panel->gameObject();
    Image* glow = PopupStyle::AddImage(panel, "Glow", "UI/glow", Color(0.5f, 0.85f, 1, 0.5f));
    glow->transform()->Place({0.5f, 1}, {460, 460}, {0, -110}, {0.5f, 1});
    Image* item = PopupStyle::AddImage(glow->gameObject(), "Item", "");
    item->transform()->Place({0.5f, 0.5f}, {240, 360});
    popup->imageItem = item;
    Text* desc =
        PopupStyle::AddText(panel, "Desc", 34, TextAnchor::MiddleCenter, PopupStyle::kLavender, true);
    desc->transform()->Place({0.5f, 0}, {540, 90}, {0, 150}, {0.5f, 0});
    popup->textDesc = desc;
    popup->mainButton = PopupStyle::AddButton(panel, "OkButton", "UI/button_cyan", "Popup_Button_OK", {0, 36},
                                              {280, 100}, [popup] { popup->OnPopupClose(); });
    return frame.root;
}
