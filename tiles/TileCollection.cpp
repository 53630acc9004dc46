/*
 * Plugs the tile popups into the popup table, gives the custom tab its list and opens the puzzle
 * popup whenever pieces are gained. Install does this wiring, while the other two functions serve
 * the lobby's tile button. The popups are registered first, so the handlers that open them by type
 * can find them.
 */
#include "tiles/TileCollection.h"

#include "lobby/LobbySceneView.h"
#include "platform/core/ObjectGenerator.h"
#include "progression/PlayerDataManager.h"
#include "tiles/CustomTileListScroll.h"
#include "tiles/PopupCustomizeTile.h"
#include "tiles/PopupOpenPuzzle.h"
#include "tiles/PopupTileGacha.h"
#include "tiles/PopupTileSelect.h"
#include "tiles/SelectedTileIcon.h"
#include "ui/PopupList.h"
#include "ui/PopupManager.h"

namespace {
void AddPopup(PopupList* list, PopupType type, ObjectTemplate::Factory build) {
    const ObjectTemplate* made = ObjectGenerator::RegisterTemplate(PopupTypeName(type), std::move(build));
    // The template is registered on every call, but a type already in the table keeps its entry,
    // so repeated installs add no duplicates.
    if (list->GetPopup(type)) return;
    // The three lists are parallel: type, template and size of one popup share an index, so they
    // must grow together.
    list->listPopupType.push_back(type);
    list->listPopupObject.push_back(made);
    list->listPopupSize.push_back({0, 0});
    list->dicPopupList[type] = made;
}
}  // namespace

void TileCollection::Install() {
    if (PopupList* list = PopupList::InstanceIfExists()) {
        AddPopup(list, PopupType::PopupTileSelect, PopupTileSelect::Build);
        AddPopup(list, PopupType::PopupTileGacha, PopupTileGacha::Build);
        AddPopup(list, PopupType::PopupOpenPuzzle, PopupOpenPuzzle::Build);
        AddPopup(list, PopupType::PopupCustomizeTile, PopupCustomizeTile::Build);
    }
    // The custom tab lists the player's own tiles, with the slot to add one.
    PopupTileSelect::AttachCustomTileList(
        {.build = [](RectTransform* host) -> Component* { return CustomTileListScroll::Attach(host); },
         .initScroll =
             [](Component* list, std::vector<CustomTileCustomizeData>&) {
                 // The cast holds because the component comes from the build function above. The
                 // tiles passed in are not used, as this InitScroll takes no argument.
                 static_cast<CustomTileListScroll*>(list)->InitScroll();
             }});
    // Once per player-data manager, however often start-up runs.
    static Ref<PlayerDataManager> connected;
    PlayerDataManager* player = PlayerDataManager::Instance();
    // A second listener on the same manager would open the puzzle popup twice for one gain. A new
    // manager has no listener yet, so it gets past this check.
    if (connected.get() == player) return;
    connected = player;
    player->hooks.puzzleGained.AddListener([](int amount, EarnedBy earnedBy) {
        if (auto* popup = PopupManager::Instance()->Open<PopupOpenPuzzle>(PopupType::PopupOpenPuzzle))
            popup->SetData(amount, earnedBy);
    });
}

void TileCollection::OpenTileSelect() {
    // SetData runs after the popup is opened, and is skipped when Open returns nothing.
    if (auto* popup = PopupManager::Instance()->Open<PopupTileSelect>(PopupType::PopupTileSelect))
        popup->SetData();
}

void TileCollection::ShowSelectedTile(const LobbySceneView& view) {
    SelectedTileIcon::Create(view.tileSelectButton.get());
}
