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

// Every popup kind the game can open, with its template. A kind missing here cannot be opened.
std::vector<PopupTemplateEntry> GamePopupTemplates();
