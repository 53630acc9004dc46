/*
 * Fills the table of popup templates and answers lookups by kind. Create copies the game's entries
 * into the parallel lists and then builds the map from them, so an entry added to the lists later
 * is not found by GetPopup until BuildDictionary runs again.
 */
#include "ui/PopupList.h"

#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/ObjectGenerator.h"
#include "ui/PopupTemplates.h"

PopupList* PopupList::Create(GameObject* parent) {
    PopupList* list = GameObject::Create("PopupList", parent)->AddComponent<PopupList>();
    for (const PopupTemplateEntry& entry : GamePopupTemplates()) {
        const std::string name = PopupTypeName(entry.type);
        // A template already registered under this name is used again, so creating a second table
        // does not register it twice.
        const ObjectTemplate* known = ObjectGenerator::FindTemplate(name);
        list->listPopupType.push_back(entry.type);
        list->listPopupObject.push_back(known ? known : ObjectGenerator::RegisterTemplate(name, entry.build));
        list->listPopupSize.push_back(entry.sizeDelta);
    }
    list->BuildDictionary();
    return list;
}

void PopupList::BuildDictionary() {
    dicPopupList.clear();
    for (size_t i = 0; i < listPopupType.size() && i < listPopupObject.size(); ++i) {
        if (!dicPopupList.emplace(listPopupType[i], listPopupObject[i]).second)
            std::fprintf(stderr, "popup: %s is listed twice\n", PopupTypeName(listPopupType[i]).c_str());
    }
}

const ObjectTemplate* PopupList::GetPopup(PopupType type) const {
    const auto it = dicPopupList.find(type);
    return it == dicPopupList.end() ? nullptr : it->second;
}

// Takes the first match, as the map does, so a kind listed twice gets its template and size from
// the same entry. An unknown kind gives a zero size.
Vector2 PopupList::TemplateSize(PopupType type) const {
    for (size_t i = 0; i < listPopupType.size() && i < listPopupSize.size(); ++i)
        if (listPopupType[i] == type) return listPopupSize[i];
    return {0, 0};
}
