/*
 * Assembles the common parts of a dialog from code. AddImage and AddText are the base that the
 * other builders use: BuildFrame stacks a panel, a header with a title and an optional close
 * control, and AddButton puts a labelled plate on that panel. A template calls BuildFrame first,
 * adds its popup component to the returned root, and then passes both to BindClose, because the
 * frame is built before the popup exists.
 */
#include "ui/PopupStyle.h"

#include <utility>

#include "data/LocalizingStringManager.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "ui/GradientUI.h"
#include "ui/Popup.h"
#include "ui/SpriteLink.h"

namespace PopupStyle {
Image* AddImage(GameObject* parent, const std::string& name, const std::string& sprite, Color color) {
    GameObject* go = GameObject::Create(name, parent);
    Image* img = go->AddComponent<Image>();
    if (!sprite.empty()) img->sprite = SpriteLink::LoadUI(sprite);
    img->color = color;
    // Images let taps through to whatever lies behind them; the panel, the close control and the
    // buttons turn this back on for themselves.
    img->raycastTarget = false;
    // Slicing keeps the corners unstretched, so it is chosen only for a sprite that has borders.
    // Without a sprite the image keeps its default type.
    if (img->sprite && !img->sprite->border().IsZero()) img->type = Image::Type::Sliced;
    return img;
}

Text* AddText(GameObject* parent, const std::string& name, int size, TextAnchor alignment, Color color,
              bool wrap) {
    GameObject* go = GameObject::Create(name, parent);
    Text* t = go->AddComponent<Text>();
    t->fontSize = size;
    t->bold = true;
    t->color = color;
    t->alignment = alignment;
    t->horizontalOverflow = wrap ? Text::WrapMode::Wrap : Text::WrapMode::Overflow;
    t->resizeTextForBestFit = true;
    // A size below 16 becomes its own minimum, so the range never turns upside down: size 34 may
    // shrink to 16, while size 12 stays between 12 and 12.
    t->resizeTextMinSize = std::min(size, 16);
    t->resizeTextMaxSize = size;
    // A label must not catch the tap meant for the button plate it covers.
    t->raycastTarget = false;
    Shadow* sh = go->AddComponent<Shadow>();
    sh->effectColor = Color(0.05f, 0.01f, 0.14f, 0.55f);
    sh->effectDistance = {0, -2};
    return t;
}

Text* AddLocalizedText(GameObject* parent, const std::string& name, const std::string& key, int size,
                       TextAnchor alignment, Color color) {
    Text* t = AddText(parent, name, size, alignment, color);
    LocalizingStringManager::Instance()->SetLangValue(t, key);
    return t;
}

Frame BuildFrame(GameObject* parent, const std::string& name, Vector2 panelSize, const std::string& titleKey,
                 bool withClose) {
    Frame frame;
    frame.root = GameObject::Create(name, parent);
    frame.root->transform()->StretchToParent();

    Image* panel = AddImage(frame.root, "Panel", "UI/panel", kPlate);
    // The panel takes the taps that land on it, so only the dimmed background closes by tapping.
    panel->raycastTarget = true;
    frame.panel = panel->transform();
    frame.panel->Place({0.5f, 0.5f}, panelSize);

    Image* header = AddImage(panel->gameObject(), "Header", "UI/pill", Color(1, 1, 1, 0.07f));
    // The header hangs 26 below the panel's top edge. A panel 600 wide gives it 600 - 64 = 536,
    // which leaves 32 free on either side.
    header->transform()->Place({0.5f, 1}, {panelSize.x - 64, 88}, {0, -26}, {0.5f, 1});
    frame.title = AddLocalizedText(header->gameObject(), "Title", titleKey, 46, TextAnchor::MiddleCenter);
    frame.title->transform()->StretchToParent(24, 0, 24, 0);
    frame.title->gameObject()->AddComponent<GradientUI>()->ChangeColor(Color32(255, 255, 255, 255),
                                                                       Color32(255, 176, 214, 255));

    if (withClose) {
        Image* plate = AddImage(panel->gameObject(), "CloseButton", "UI/button_pink");
        plate->raycastTarget = true;
        // Anchor and pivot are both the top-right corner, so the offset of 18 makes the control
        // stick out past the panel's top and right edges.
        plate->transform()->Place({1, 1}, {84, 84}, {18, 18}, {1, 1});
        frame.close = plate->gameObject()->AddComponent<Button>();
        frame.close->pressedScale = 0.9f;
        Text* cross = AddText(plate->gameObject(), "Cross", 44, TextAnchor::MiddleCenter);
        cross->text = "\xC3\x97";
        cross->transform()->StretchToParent(0, 4, 0, 0);
    }
    return frame;
}

void BindClose(const Frame& frame, Popup* popup) {
    // A frame built without a close control is accepted and left alone. The listener keeps a plain
    // pointer, so the popup has to live as long as the button.
    if (frame.close && popup) frame.close->onClick.AddListener([popup] { popup->OnPopupClose(); });
}

Button* AddButton(GameObject* panel, const std::string& name, const std::string& sprite,
                  const std::string& labelKey, Vector2 position, Vector2 size,
                  std::function<void()> onClick) {
    Image* plate = AddImage(panel, name, sprite);
    plate->raycastTarget = true;
    // With the pivot at the bottom centre, position gives the middle of the button's lower edge: a
    // y of 36 with a height of 100 covers 36 to 136 above the panel's bottom.
    plate->transform()->Place({0.5f, 0}, size, position, {0.5f, 0});
    Button* button = plate->gameObject()->AddComponent<Button>();
    button->pressedScale = 0.94f;
    button->pressedColor = Color(0.85f, 0.85f, 0.9f, 1);
    // Calling an empty std::function throws, so a button without an action gets no listener.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    Text* label = AddLocalizedText(plate->gameObject(), "Label", labelKey, 36, TextAnchor::MiddleCenter);
    label->transform()->StretchToParent(24, 6, 24, 0);
    return button;
}
}  // namespace PopupStyle
