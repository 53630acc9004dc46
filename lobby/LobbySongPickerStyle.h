#pragma once
#include <string>

#include "platform/core/Math.h"
#include "platform/gfx/TextRenderer.h"

class GameObject;
class Image;
class ScrollRect;
class Text;

// The lobby's palette and the few widget builders its song rows and top bar share, so both read as
// one screen with the lobby view: dark violet plates, white bold type, pink / cyan / gold accents.
namespace LobbyStyle {
inline constexpr Color kPlate{0.13f, 0.08f, 0.28f, 0.92f};
inline constexpr Color kPlateLocked{0.10f, 0.07f, 0.20f, 0.88f};
inline constexpr Color kTrack{0.05f, 0.03f, 0.13f, 0.75f};
inline constexpr Color kLavender{0.80f, 0.76f, 1.0f, 1};
inline constexpr Color kFaint{0.62f, 0.58f, 0.82f, 1};
inline constexpr Color kPink{1.0f, 0.42f, 0.70f, 1};
inline constexpr Color kCyan{0.36f, 0.86f, 1.0f, 1};
inline constexpr Color kGold{1.0f, 0.80f, 0.30f, 1};

// An image of an interface sprite ("UI/panel"), sliced when the sprite has borders; not a raycast
// target unless the caller makes it one.
Image* AddImage(GameObject* parent, const std::string& name, const std::string& sprite,
                Color color = Color::white());
// A single-line label that shrinks to fit its rectangle (down to minSize) and carries a soft shadow.
Text* AddText(GameObject* parent, const std::string& name, int size, TextAnchor alignment, bool bold,
              Color color = Color::white(), int minSize = 14);
// Makes `viewport` a clipped, vertically scrolling list: its content hangs from the top edge and
// spans the width, growing downwards as rows are added.
ScrollRect* AddVerticalList(GameObject* viewport);
}  // namespace LobbyStyle
