/*
 * Shows one custom tile slot as a row with its picture, name, selection mark and edit button. The
 * row stores only a slot id; Refresh looks up the data and the selection in PlayerDataManager each
 * time, so a redraw is enough to show an edit or a new selection. Tapping the row selects the
 * tile, while the edit button opens the customizing popup for the same id.
 */
#include "tiles/CustomTileListScrollItem.h"

#include "audio/SoundManager.h"
#include "data/LocalizingStringManager.h"
#include "lobby/DynamicScroll.h"
#include "lobby/LobbySongPickerStyle.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectGenerator.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/PlayerDataManager.h"
#include "tiles/PopupCustomizeTile.h"
#include "tiles/TileEditorStyle.h"
#include "ui/PopupManager.h"

// Looked up on each call instead of being cached, so the row holds no pointer that could go stale
// when slots change. Callers must handle null.
CustomTileCustomizeData* CustomTileListScrollItem::tileData() const {
    return PlayerDataManager::Instance()->GetCustomTileData(tileId);
}

void CustomTileListScrollItem::SetData(int newData, int newIndex, DynamicScroll<int>* parent) {
    DynamicScrollItem<int>::SetData(newData, newIndex, parent);
    tileId = newData;
    Refresh();
}

// A missing slot clears the picture and the name, so a reused row does not keep showing its
// previous tile. The font is set again on each refresh so that it follows the localization
// manager's current one.
void CustomTileListScrollItem::Refresh() {
    PlayerDataManager* player = PlayerDataManager::Instance();
    CustomTileCustomizeData* slot = tileData();
    if (Image* image = tileImage.get()) image->sprite = slot ? slot->GetSprite() : nullptr;
    if (Text* name = textTileName.get()) {
        name->text = slot ? slot->GetTileName() : std::string();
        name->font = LocalizingStringManager::Instance()->GetFont();
    }
    if (Image* mark = selectImage.get())
        mark->gameObject()->SetActive(player->IsSelectedTile(SelectTileType::Custom, tileId));
}

void CustomTileListScrollItem::SelectTile() {
    if (SoundManager* sound = SoundManager::InstanceIfExists()) sound->PlaySFX("sfx_button");
    PlayerDataManager::Instance()->SetSelectedTileIndex(SelectTileType::Custom, tileId);
    // The whole list is refreshed, not just this row, because the previously selected row has to
    // drop its mark.
    if (parentScroll) parentScroll->RefreshAllItem();
}

// Leaves the selection as it is: a tile can be edited without becoming the selected one. The popup
// has to be open before it can be given the slot id.
void CustomTileListScrollItem::OnClickCustomize() {
    auto* popup = PopupManager::Instance()->Open<PopupCustomizeTile>(PopupType::PopupCustomizeTile);
    if (popup) popup->SetData(tileId, PopupCustomizeTile::AssessBy::TILE_EDIT);
}

const ObjectTemplate* CustomTileListScrollItem::Template() {
    static const ObjectTemplate* made =
        ObjectGenerator::RegisterTemplate("CustomTileListScrollItem", [](GameObject* parent) {
            using namespace LobbyStyle;
            GameObject* go = GameObject::Create("CustomTileListScrollItem", parent);
            go->transform()->sizeDelta = {600, 150};
            // The selection mark is a pink rim drawn under the plate.
            Image* mark = AddImage(go, "Select", "UI/panel", kPink);
            mark->transform()->StretchToParent(-5, -5, -5, -5);
            Image* plate = AddImage(go, "Plate", "UI/panel", kPlate);
            plate->raycastTarget = true;
            plate->transform()->StretchToParent();
            Image* frame = AddImage(go, "TileFrame", "UI/white4", {0.05f, 0.03f, 0.13f, 1});
            // The frame covers 24 to 110 units from the left and the name starts at 130, a gap of
            // 20. The 3-unit inset leaves the tile picture 80 by 120 inside the frame.
            frame->transform()->Place({0, 0.5f}, {86, 126}, {24, 0}, {0, 0.5f});
            // Only a placeholder for the picture; Refresh assigns the sprite once the row has an
            // id.
            Image* tile = AddImage(frame->gameObject(), "Tile", "");
            tile->transform()->StretchToParent(3, 3, 3, 3);
            Text* name = AddText(go, "Name", 36, TextAnchor::MiddleLeft, true);
            name->transform()->StretchToParent(130, 0, 210, 0);
            CustomTileListScrollItem* item = go->AddComponent<CustomTileListScrollItem>();
            item->tileImage = tile;
            item->textTileName = name;
            item->selectImage = mark;
            Button* select = go->AddComponent<Button>();
            // The captured item sits on the same object as this button, so the two share one
            // lifetime and the raw pointer is enough.
            select->onClick.AddListener([item] { item->SelectTile(); });
            TileEditorStyle::AddTextButton(go, "Edit", "UI/button_cyan",
                                           TileEditorStyle::Localized("Popup_Custom_Tile_Edit"), {1, 0.5f},
                                           {-100, 0}, {170, 90}, [item] { item->OnClickCustomize(); });
            return go;
        });
    return made;
}
