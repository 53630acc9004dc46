#pragma once
#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/gfx/TextRenderer.h"

class Button;
class GameObject;
class Image;
class Popup;
class RectTransform;
class Text;

// Builders shared by the popup templates and the shared displays, so every dialog reads as one family
// with the lobby: a dark violet plate, white bold type with a soft shadow, candy-coloured buttons.
namespace PopupStyle {
inline constexpr Color kPlate{0.13f, 0.08f, 0.28f, 0.97f};
inline constexpr Color kInset{0.05f, 0.03f, 0.13f, 0.75f};
inline constexpr Color kLavender{0.80f, 0.76f, 1.0f, 1};
inline constexpr Color kPink{1.0f, 0.42f, 0.70f, 1};

// The parts of a built popup frame.
struct Frame {
    GameObject* root = nullptr;
    RectTransform* panel = nullptr;
    Text* title = nullptr;
    Button* close = nullptr;
};

// An image of an interface sprite, sliced when it has borders; not a raycast target.
Image* AddImage(GameObject* parent, const std::string& name, const std::string& sprite,
                Color color = Color::white());
// A label that shrinks to fit its rectangle; wraps when `wrap`.
Text* AddText(GameObject* parent, const std::string& name, int size, TextAnchor alignment,
              Color color = Color::white(), bool wrap = false);
// A text showing the localised text of a key.
Text* AddLocalizedText(GameObject* parent, const std::string& name, const std::string& key, int size,
                       TextAnchor alignment, Color color = Color::white());
// A popup root (stretched over the popup layer) with its centred panel, its title from `titleKey`
// and, when `withClose`, a round close control at the panel's top-right corner.
Frame BuildFrame(GameObject* parent, const std::string& name, Vector2 panelSize, const std::string& titleKey,
                 bool withClose);
// Binds the frame's close control to the popup's close action.
void BindClose(const Frame& frame, Popup* popup);
// A wide button with a localised label, centred at `position` (from the panel's bottom centre).
Button* AddButton(GameObject* panel, const std::string& name, const std::string& sprite,
                  const std::string& labelKey, Vector2 position, Vector2 size, std::function<void()> onClick);
}  // namespace PopupStyle
