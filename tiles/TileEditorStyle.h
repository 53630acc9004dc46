#pragma once
#include <functional>
#include <string>

#include "platform/core/Math.h"

class Button;
class GameObject;
class Image;
class Text;
class Toggle;
class ToggleGroup;

// The tile editor's controls: round icon buttons and tool toggles on candy-coloured plates, and wide
// text buttons, in the lobby's family of colours.
namespace TileEditorStyle {
inline constexpr Color kPlate{0.13f, 0.08f, 0.28f, 0.97f};
inline constexpr Color kInset{0.05f, 0.03f, 0.13f, 0.80f};
inline constexpr Color kLavender{0.80f, 0.76f, 1.0f, 1};

// A square button with an icon sprite ("UI/editor_pen"), centred at `position` in its parent.
Button* AddIconButton(GameObject* parent, const std::string& name, const std::string& icon,
                      const std::string& plate, Vector2 anchor, Vector2 position, float size,
                      std::function<void()> onClick);
// A tool toggle: a violet plate that turns pink while on.
Toggle* AddToolToggle(GameObject* parent, const std::string& name, const std::string& icon, Vector2 anchor,
                      Vector2 position, float size, ToggleGroup* group, std::function<void(bool)> onChange);
// A wide button with a label.
Button* AddTextButton(GameObject* parent, const std::string& name, const std::string& plate,
                      const std::string& label, Vector2 anchor, Vector2 position, Vector2 size,
                      std::function<void()> onClick);
// The localised text of a key.
std::string Localized(const std::string& key);
// Shows the localised text of a key in the language's font.
void SetLocalized(::Text* text, const std::string& key);
}  // namespace TileEditorStyle
