#pragma once
#include <map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/MonoSingleton.h"
#include "platform/core/ObjectTemplate.h"
#include "ui/PopupType.h"

class GameObject;

// The table from popup kind to the template its popups are built from.
class PopupList : public MonoSingleton<PopupList> {
public:
    // Parallel lists: kind listPopupType[i] is built from listPopupObject[i], at size listPopupSize[i].
    std::vector<PopupType> listPopupType;
    std::vector<const ObjectTemplate*> listPopupObject;
    std::vector<Vector2> listPopupSize;
    std::map<PopupType, const ObjectTemplate*> dicPopupList;

    // The game's table as a child of parent, filled with every popup template the game has.
    static PopupList* Create(GameObject* parent);

    // Builds dicPopupList from the lists; a kind listed twice keeps its first entry (with an error line).
    void BuildDictionary();
    // None when the table has no entry for the kind.
    const ObjectTemplate* GetPopup(PopupType type) const;
    Vector2 TemplateSize(PopupType type) const;
};
