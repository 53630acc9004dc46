/*
 * Builds the button that sells a further custom tile slot and runs its purchase question. Start
 * writes the price on the label, and a tap opens a popup that receives the purchase as a callback.
 * The button does not touch the list of tiles: CustomTileListScroll listens for the added slot and
 * rebuilds itself.
 */
#include "tiles/CustomTileAddButton.h"

#include <string>

#include "data/GameOption.h"
#include "lobby/LobbySongPickerStyle.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectGenerator.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/PlayerDataManager.h"
#include "tiles/TileEditorStyle.h"
#include "ui/PopupAsk.h"
#include "ui/PopupManager.h"

void CustomTileAddButton::Start() {
    if (Text* price = textSlotPrice.get()) price->text = std::to_string(GameOption::tileSlotPrice);
}

// A tap by itself adds nothing; the slot is added only when the popup runs the callback. That
// callback captures nothing, so it does not depend on this button still existing by then. If the
// popup can't be opened, the tap has no effect.
void CustomTileAddButton::OnClickAdd() {
    auto* ask = PopupManager::Instance()->Open<PopupAsk>(PopupType::PopupAsk);
    if (!ask) return;
    ask->SetAskSetting(
        PopupAsk::AskMessageType::Add_Custom_Tile_Slot, std::to_string(GameOption::tileSlotPrice),
        [] { PlayerDataManager::Instance()->AddCustomTile(); }, nullptr);
}

const ObjectTemplate* CustomTileAddButton::Template() {
    static const ObjectTemplate* made =
        ObjectGenerator::RegisterTemplate("CustomTileAddButton", [](GameObject* parent) {
            using namespace LobbyStyle;
            GameObject* go = GameObject::Create("CustomTileAddButton", parent);
            go->transform()->sizeDelta = {600, 150};
            Image* plate = AddImage(go, "Plate", "UI/panel", Color(1, 1, 1, 0.08f));
            plate->raycastTarget = true;
            plate->transform()->StretchToParent();
            Text* label = AddText(go, "Label", 36, TextAnchor::MiddleLeft, true, kLavender);
            TileEditorStyle::SetLocalized(label, "Popup_Custom_Tile_Add_Slot");
            // Has to follow SetLocalized, since it prepends the plus sign to the text already in
            // the label.
            label->text = "+  " + label->text;
            label->transform()->StretchToParent(40, 0, 220, 0);
            Image* pill = AddImage(go, "Price", "UI/pill", kTrack);
            // The pill spans 210 to 30 units from the right edge, so the label's right inset of
            // 220 leaves a gap of 10.
            pill->transform()->Place({1, 0.5f}, {180, 70}, {-30, 0}, {1, 0.5f});
            Image* jewel = AddImage(pill->gameObject(), "Jewel", "UI/jewel");
            jewel->preserveAspect = true;
            // The jewel sticks out 8 units past the pill's left end and reaches 56 units into it;
            // the price text starts at 60.
            jewel->transform()->Place({0, 0.5f}, {64, 64}, {-8, 2}, {0, 0.5f});
            Text* price = AddText(pill->gameObject(), "Text", 34, TextAnchor::MiddleRight, true);
            price->transform()->StretchToParent(60, 4, 22, 4);
            CustomTileAddButton* add = go->AddComponent<CustomTileAddButton>();
            add->textSlotPrice = price;
            Button* button = go->AddComponent<Button>();
            button->onClick.AddListener([add] { add->OnClickAdd(); });
            return go;
        });
    return made;
}
