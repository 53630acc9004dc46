#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/ObjectTemplate.h"
#include "ui/PopupType.h"

// One popup kind and how its template is built. The root stretches over the popup layer; sizeDelta is
// its size relative to the layer (zero: the whole screen).
struct PopupTemplateEntry {
    PopupType type;
    ObjectTemplate::Factory build;
    Vector2 sizeDelta{0, 0};
};

// The popup kinds of the interface layer with their templates; the game-end and tile kinds add
// theirs to the popup list when their part of the game is built. A kind with no template cannot open.
std::vector<PopupTemplateEntry> GamePopupTemplates();
