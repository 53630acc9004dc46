/*
 * Adds two popup kinds to the shared popup table, pairing each type with its Build factory. A kind
 * that is already in the table is skipped, so calling this again appends nothing and leaves the
 * lookup dictionary alone.
 */
#include "gameplay/PopupGameTemplates.h"

#include "gameplay/PopupGameOver.h"
#include "gameplay/PopupGameResult.h"
#include "platform/core/ObjectGenerator.h"
#include "ui/PopupList.h"
#include "ui/PopupManager.h"

void AddGamePopupTemplates() {
    // The table is the popup manager's child, made with it.
    PopupManager::Instance();
    PopupList* list = PopupList::Instance();
    const struct {
        PopupType type;
        ObjectTemplate::Factory build;
    } entries[] = {
        {PopupType::PopupGameOver, PopupGameOver::Build},
        {PopupType::PopupGameResult, PopupGameResult::Build},
    };
    bool added = false;
    for (const auto& entry : entries) {
        if (list->GetPopup(entry.type)) continue;
        const std::string name = PopupTypeName(entry.type);
        const ObjectTemplate* known = ObjectGenerator::FindTemplate(name);
        // The three lists are appended in step, so one index describes one popup. A template
        // already registered under this name is reused.
        list->listPopupType.push_back(entry.type);
        list->listPopupObject.push_back(known ? known : ObjectGenerator::RegisterTemplate(name, entry.build));
        list->listPopupSize.push_back({0, 0});
        added = true;
    }
    if (added) list->BuildDictionary();
}
