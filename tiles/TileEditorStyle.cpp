/*
 * Builds the editor's plated controls from plain lobby images and text, and looks up localised
 * text for them. The three Add functions share one pattern: Plate makes the background that takes
 * the pointer, an icon or label goes on top as a child, and the Button or Toggle component sits on
 * the plate itself. They keep no state and return the new component, so the caller can hook up or
 * adjust it afterwards.
 */
#include "tiles/TileEditorStyle.h"

#include "data/LocalizingStringManager.h"
#include "lobby/LobbySongPickerStyle.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace TileEditorStyle {
namespace {
Image* Plate(GameObject* parent, const std::string& name, const std::string& plate, Vector2 anchor,
             Vector2 position, Vector2 size) {
    Image* image = LobbyStyle::AddImage(parent, name, plate);
    image->raycastTarget = true;
    // Place takes the size before the position, the reverse of this function's own parameters.
    // Both are Vector2, so a swapped pair would still compile.
    image->transform()->Place(anchor, size, position);
    return image;
}

void AddIcon(Image* plate, const std::string& icon, float size) {
    Image* glyph = LobbyStyle::AddImage(plate->gameObject(), "Icon", icon);
    glyph->preserveAspect = true;
    // The glyph takes 56% of the plate and sits 3 units above its centre: a 104 unit button gets
    // an icon of about 58 units.
    glyph->transform()->Place({0.5f, 0.5f}, {size * 0.56f, size * 0.56f}, {0, 3});
}
}  // namespace

Button* AddIconButton(GameObject* parent, const std::string& name, const std::string& icon,
                      const std::string& plate, Vector2 anchor, Vector2 position, float size,
                      std::function<void()> onClick) {
    Image* image = Plate(parent, name, plate, anchor, position, {size, size});
    AddIcon(image, icon, size);
    Button* button = image->gameObject()->AddComponent<Button>();
    // An empty callback adds no listener, so a caller can pass nullptr and attach its own handler
    // to the returned button later.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    return button;
}

Toggle* AddToolToggle(GameObject* parent, const std::string& name, const std::string& icon, Vector2 anchor,
                      Vector2 position, float size, ToggleGroup* group, std::function<void(bool)> onChange) {
    Image* image = Plate(parent, name, "UI/button_violet", anchor, position, {size, size});
    // The pink plate is created before the icon, so the icon is drawn over it and stays visible in
    // both states.
    Image* on = LobbyStyle::AddImage(image->gameObject(), "On", "UI/button_pink");
    on->transform()->StretchToParent();
    AddIcon(image, icon, size);
    Toggle* toggle = image->gameObject()->AddComponent<Toggle>();
    toggle->graphic = on;
    if (group) toggle->SetGroup(group);
    if (onChange) toggle->onValueChanged.AddListener(std::move(onChange));
    return toggle;
}

Button* AddTextButton(GameObject* parent, const std::string& name, const std::string& plate,
                      const std::string& label, Vector2 anchor, Vector2 position, Vector2 size,
                      std::function<void()> onClick) {
    Image* image = Plate(parent, name, plate, anchor, position, size);
    Text* text = LobbyStyle::AddText(image->gameObject(), "Label", 34, TextAnchor::MiddleCenter, true);
    text->text = label;
    text->font = LocalizingStringManager::Instance()->GetFont();
    text->transform()->StretchToParent(16, 8, 16, 4);
    Button* button = image->gameObject()->AddComponent<Button>();
    if (onClick) button->onClick.AddListener(std::move(onClick));
    return button;
}

std::string Localized(const std::string& key) {
    return LocalizingStringManager::Instance()->GetLangValue(key);
}

void SetLocalized(::Text* text, const std::string& key) {
    if (!text) return;
    text->text = Localized(key);
    text->font = LocalizingStringManager::Instance()->GetFont();
}
}  // namespace TileEditorStyle
