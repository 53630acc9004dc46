/*
 * Builds the player's level display in code, on a canvas with its own camera, and lets callers
 * raise, lower or hide it. Awake creates everything and leaves it hidden; SetUserLevelLayer both
 * picks the depth and shows the canvas, and HideUserLevel turns it off. A press on the plate opens
 * the profile popup unless that is locked.
 */
#include "ui/UserLevelMainUI.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/DynamicCanvasScaler.h"
#include "ui/GradientUI.h"
#include "ui/JewelMainUI.h"
#include "ui/PopupManager.h"
#include "ui/PopupStyle.h"
#include "ui/UserLevelSlider.h"

namespace {
// The level plate: the EXP badge, "LV" and the number beside it, the EXP bar under them and the EXP
// count under the bar.
UserLevelSlider* BuildLevelPlate(GameObject* plate) {
    Image* badge = PopupStyle::AddImage(plate, "LevelBadge", "UI/reward_exp");
    badge->preserveAspect = true;
    badge->transform()->Place({0, 0.5f}, {92, 92}, {0, 0}, {0, 0.5f});

    Text* label = PopupStyle::AddLocalizedText(plate, "LevelLabel", "User_Level_Label", 30,
                                               TextAnchor::MiddleLeft, PopupStyle::kLavender);
    label->transform()->Place({0, 1}, {56, 46}, {106, 0}, {0, 1});
    Text* number = PopupStyle::AddText(plate, "LevelText", 38, TextAnchor::MiddleLeft);
    number->transform()->Place({0, 1}, {160, 48}, {158, 0}, {0, 1});
    number->gameObject()->AddComponent<GradientUI>()->ChangeColor(Color32(255, 255, 255, 255),
                                                                  Color32(255, 176, 214, 255));

    Image* track = PopupStyle::AddImage(plate, "ExpTrack", "UI/pill", PopupStyle::kInset);
    RectTransform* trackRt = track->transform();
    trackRt->anchorMin = {0, 0};
    trackRt->anchorMax = {1, 0};
    trackRt->pivot = {0.5f, 0};
    // Anchored along the plate's bottom edge, so the offsets are insets: on the 320-wide plate the
    // bar runs from x 104 to 314 and from y 30 to 54, clear of the 92-wide badge.
    trackRt->SetOffsetMin({104, 30});
    trackRt->SetOffsetMax({-6, 54});
    Image* fill = PopupStyle::AddImage(track->gameObject(), "ExpFill", "UI/pill", PopupStyle::kPink);
    fill->transform()->StretchToParent();

    Slider* bar = track->gameObject()->AddComponent<Slider>();
    // The bar only displays progress; the player cannot drag it.
    bar->interactable = false;
    bar->fillRect = fill->transform();

    Text* exp = PopupStyle::AddText(plate, "ExpText", 22, TextAnchor::MiddleCenter, PopupStyle::kLavender);
    RectTransform* expRt = exp->transform();
    expRt->anchorMin = {0, 0};
    expRt->anchorMax = {1, 0};
    expRt->pivot = {0.5f, 0};
    // Same sides as the bar; the top at 28 leaves 2 units below the bar's bottom edge at 30.
    expRt->SetOffsetMin({104, 0});
    expRt->SetOffsetMax({-6, 28});

    UserLevelSlider* slider = plate->AddComponent<UserLevelSlider>();
    slider->textLevel = number;
    slider->sliderExp = bar;
    slider->textExp = exp;
    return slider;
}
}  // namespace

void UserLevelMainUI::Awake() {
    // The canvas is a child object, so hiding it leaves this component's own object active.
    GameObject* layer = GameObject::Create("UserLevelCanvas", gameObject());
    userLevelCamera = layer->AddComponent<Camera>();
    layer->AddComponent<CanvasScaler>();
    layer->AddComponent<DynamicCanvasScaler>();
    Canvas* canvas = layer->AddComponent<Canvas>();
    canvas->worldCamera = userLevelCamera;
    userLevelCanvas = canvas;

    // An invisible hit area over the whole plate is the profile button.
    Image* plate = PopupStyle::AddImage(layer, "LevelPlate", "", Color(1, 1, 1, 0));
    plate->raycastTarget = true;
    plate->transform()->Place({0, 1}, {320, 104}, {32, -26}, {0, 1});
    levelPlate = plate->transform();
    plate->gameObject()->AddComponent<Button>()->onClick.AddListener([this] { OpenPopupUserProfile(); });
    slider = BuildLevelPlate(plate->gameObject());

    // The order matters: setting the layer also activates the canvas, so hiding must come second
    // for the plate to start out of sight.
    SetUserLevelLayer(false);
    HideUserLevel();
}

// Canvas order and camera depth get the same value, taken from JewelMainUI's constants, so a
// change there moves this display too. Without a canvas nothing happens.
void UserLevelMainUI::SetUserLevelLayer(bool isOverlap) {
    Canvas* canvas = userLevelCanvas.get();
    if (!canvas) return;
    canvas->gameObject()->SetActive(true);
    const int depth = isOverlap ? JewelMainUI::kOverlapDepth : JewelMainUI::kNormalDepth;
    canvas->sortingOrder = depth;
    if (Camera* camera = userLevelCamera.get()) camera->depth = static_cast<float>(depth);
}

void UserLevelMainUI::HideUserLevel() {
    if (Canvas* canvas = userLevelCanvas.get()) canvas->gameObject()->SetActive(false);
}

void UserLevelMainUI::OpenPopupUserProfile() {
    if (lockProfileOpen) return;
    PopupManager::Instance()->Open(PopupType::PopupUserProfile);
}

// A hidden canvas still reports the depth it was last given; 0 means there is no canvas.
int UserLevelMainUI::LayerDepth() const {
    const Canvas* canvas = userLevelCanvas.get();
    return canvas ? canvas->sortingOrder : 0;
}

// Also false while a parent object is inactive, even if the canvas itself is switched on.
bool UserLevelMainUI::IsShown() const {
    const Canvas* canvas = userLevelCanvas.get();
    return canvas && canvas->gameObject()->activeInHierarchy();
}
