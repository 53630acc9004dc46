/*
 * Builds the age question's widgets in code and connects them to the popup that owns the logic.
 * Small helpers create images, texts and links, and Build stacks them from back to front: dimmer,
 * card, then the card's contents. Input flows out through listeners that call the gate, while the
 * gate gets references to the parts it has to fill in or switch. No age is checked here.
 */
#include "online/AgeGateView.h"

#include <string>

#include "data/LocalizingStringManager.h"
#include "online/PopupOrboGoogleFamiliesPolicy.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/DynamicCanvasScaler.h"
#include "ui/SpriteLink.h"

namespace {
const Color kInk(0.16f, 0.12f, 0.3f, 1);
const Color kSoftInk(0.36f, 0.32f, 0.5f, 1);

Image* AddImage(GameObject* parent, const char* name, const char* sprite, Color color) {
    Image* image = GameObject::Create(name, parent)->AddComponent<Image>();
    image->sprite = SpriteLink::LoadUI(sprite);
    // Sliced keeps a sprite's corners undistorted, so one small picture can serve as a card, a
    // field or a button of any size.
    image->type = Image::Type::Sliced;
    image->color = color;
    return image;
}

Text* AddText(GameObject* parent, const char* name, int size, TextAnchor align, Color color) {
    Text* text = GameObject::Create(name, parent)->AddComponent<Text>();
    text->font = LocalizingStringManager::Instance()->GetFont();
    text->fontSize = size;
    text->alignment = align;
    text->color = color;
    // Off by default so that a label lying over a button or field doesn't swallow the touch meant
    // for it; AddLink turns it back on.
    text->raycastTarget = false;
    return text;
}

// A text link: the label is its own click target.
Button* AddLink(GameObject* parent, const char* name, const std::string& label, Vector2 anchor) {
    Text* text = AddText(parent, name, 26, TextAnchor::MiddleCenter, kSoftInk);
    text->text = label;
    text->raycastTarget = true;
    text->transform()->Place(anchor, {250, 56});
    Button* button = text->gameObject()->AddComponent<Button>();
    button->targetGraphic = Ref<Graphic>(text);
    return button;
}
}  // namespace

// The listeners hold the bare gate pointer, so the gate has to outlive the view; the view's root
// is created under the gate's own object.
void AgeGateView::Build(PopupOrboGoogleFamiliesPolicy* gate) {
    const LocalizingStringManager* texts = LocalizingStringManager::Instance();
    GameObject* root = GameObject::Create("AgeGateView", gate->gameObject());
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;
    root->AddComponent<CanvasScaler>();
    root->AddComponent<DynamicCanvasScaler>();

    // The dimmer takes every touch, so nothing behind the question can be pressed.
    Image* dim = AddImage(root, "Dim", "UI/white4", Color(0.03f, 0.02f, 0.1f, 0.72f));
    // Replaces the sliced type set by AddImage, as a plain fill has no corners to keep.
    dim->type = Image::Type::Simple;
    dim->transform()->fillsScreen = true;
    dim->transform()->StretchToParent();

    Image* card = AddImage(root, "Card", "UI/panel", Color(0.98f, 0.97f, 1.0f, 1));
    card->transform()->Place({0.5f, 0.5f}, {620, 660});
    GameObject* panel = card->gameObject();

    Text* title = AddText(panel, "Title", 44, TextAnchor::MiddleCenter, kInk);
    title->bold = true;
    // Hung from the card's top edge: the title covers 40 to 120 below it, and the description
    // starts at 136, leaving a gap of 16.
    title->transform()->Place({0.5f, 1}, {560, 80}, {0, -40}, {0.5f, 1});

    Text* desc = AddText(panel, "Description", 28, TextAnchor::UpperCenter, kSoftInk);
    desc->lineSpacing = 1.15f;
    desc->transform()->Place({0.5f, 1}, {540, 130}, {0, -136}, {0.5f, 1});

    Image* box = AddImage(panel, "AgeField", "UI/pill", Color(0.9f, 0.88f, 0.98f, 1));
    box->transform()->Place({0.5f, 0.5f}, {300, 96}, {0, -20});
    Text* typed = AddText(box->gameObject(), "Text", 44, TextAnchor::MiddleCenter, kInk);
    typed->transform()->StretchToParent(24, 0, 24, 0);
    Text* placeholder = AddText(box->gameObject(), "Placeholder", 40, TextAnchor::MiddleCenter,
                                Color(0.55f, 0.5f, 0.7f, 0.8f));
    placeholder->text = texts->GetLangValue("AGE_GATE_INPUT_PLACEHOLDER");
    // Same insets as the typed text, so the hint and the digits share one place.
    placeholder->transform()->StretchToParent(24, 0, 24, 0);
    InputField* field = box->gameObject()->AddComponent<InputField>();
    field->textComponent = Ref<Text>(typed);
    field->placeholder = Ref<Graphic>(placeholder);
    field->contentType = InputField::ContentType::IntegerNumber;
    // Three digits are enough for any real age and keep the typed number small.
    field->characterLimit = 3;
    field->onValueChanged.AddListener([gate](const std::string& text) { gate->OnInputAgeChanged(text); });

    Image* accept = AddImage(panel, "ButtonAccept", "UI/button_pink", Color::white());
    accept->transform()->Place({0.5f, 0}, {360, 104}, {0, 120}, {0.5f, 0});
    Button* button = accept->gameObject()->AddComponent<Button>();
    button->targetGraphic = Ref<Graphic>(accept);
    button->pressedScale = 0.96f;
    button->onClick.AddListener([gate] { gate->OnPressAccept(); });
    Text* label = AddText(accept->gameObject(), "Label", 38, TextAnchor::MiddleCenter, Color::white());
    label->bold = true;
    label->transform()->StretchToParent();

    Button* privacy =
        AddLink(panel, "LinkPrivacy", texts->GetLangValue("AGE_GATE_PRIVACY_POLICY"), {0.28f, 0});
    // Set after AddLink, whose Place call positions the link first. On the 620 wide card the two
    // anchors lie 0.44 * 620 = 272.8 apart, so links 250 wide don't overlap.
    privacy->transform()->anchoredPosition = {0, 60};
    privacy->onClick.AddListener([gate] { gate->OnPressOutLinkPP(); });
    Button* terms = AddLink(panel, "LinkTerms", texts->GetLangValue("AGE_GATE_TERMS_OF_SERVICE"), {0.72f, 0});
    terms->transform()->anchoredPosition = {0, 60};
    terms->onClick.AddListener([gate] { gate->OnPressOutLinkTS(); });

    // The title, description and accept label have been given no text so far; the gate reaches
    // them through these references. TextInputAge receives the title, while the typed digits reach
    // the gate through onValueChanged.
    gate->ObjView = Ref<GameObject>(root);
    gate->TextInputAge = Ref<Text>(title);
    gate->TextDesc = Ref<Text>(desc);
    gate->TextButtonAccept = Ref<Text>(label);
    gate->ButtonAccept = Ref<Button>(button);
    // Hidden only once everything is wired; ObjView is the gate's handle for showing it.
    root->SetActive(false);
}
