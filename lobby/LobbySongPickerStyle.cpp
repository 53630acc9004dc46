/*
 * Builds the basic widgets that the lobby's screens put together: images, labels and scroll lists.
 * Each builder makes a new child object, or in the list's case dresses the given viewport, and
 * returns the main component so that the caller can place it and adjust it. Images and labels
 * start without raycasts, so a caller that wants taps on one must turn them on itself.
 */
#include "lobby/LobbySongPickerStyle.h"

#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "ui/SpriteLink.h"

namespace LobbyStyle {
Image* AddImage(GameObject* parent, const std::string& name, const std::string& sprite, Color color) {
    GameObject* go = GameObject::Create(name, parent);
    Image* img = go->AddComponent<Image>();
    // An empty name skips the lookup and leaves the image without a sprite, as LockInfoUI does for
    // the icon it fills in later.
    if (!sprite.empty()) img->sprite = SpriteLink::LoadUI(sprite);
    img->color = color;
    img->raycastTarget = false;
    if (img->sprite && !img->sprite->border().IsZero()) img->type = Image::Type::Sliced;
    return img;
}

Text* AddText(GameObject* parent, const std::string& name, int size, TextAnchor alignment, bool bold,
              Color color, int minSize) {
    GameObject* go = GameObject::Create(name, parent);
    Text* t = go->AddComponent<Text>();
    t->fontSize = size;
    t->bold = bold;
    t->color = color;
    t->alignment = alignment;
    t->horizontalOverflow = Text::WrapMode::Overflow;
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = minSize;
    t->resizeTextMaxSize = size;
    t->raycastTarget = false;
    Shadow* sh = go->AddComponent<Shadow>();
    sh->effectColor = Color(0.05f, 0.01f, 0.14f, 0.55f);
    sh->effectDistance = {0, -2};
    return t;
}

ScrollRect* AddVerticalList(GameObject* viewport) {
    viewport->AddComponent<RectMask2D>();
    ScrollRect* scroll = viewport->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    RectTransform* content = GameObject::Create("Content", viewport)->transform();
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    // The anchors already give the full width, so the content starts with zero height and whoever
    // adds rows must set it.
    content->sizeDelta = {0, 0};
    scroll->content = content;
    scroll->viewport = viewport->transform();
    return scroll;
}
}  // namespace LobbyStyle
