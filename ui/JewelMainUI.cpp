/*
 * Builds the jewel counter on a camera and canvas of its own and runs the flight of gained jewels
 * into it. PlayJewelEffect starts the flights and raises the layer; each landing calls
 * JewelTextAdd, which moves the shown number toward the player's balance. remainJewelEffectCount
 * holds the landings still due, and isPlayingAnimation freezes the layer and visibility until they
 * are done. The last landing lifts that freeze and lets the current popup, or else the current
 * scene, place the displays again.
 */
#include "ui/JewelMainUI.h"

#include <cmath>
#include <vector>

#include "audio/EffectManager.h"
#include "audio/EffectTemplates.h"
#include "audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/PlayerDataManager.h"
#include "ui/DynamicCanvasScaler.h"
#include "ui/JewelText.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/PopupStyle.h"
#include "ui/SceneControlManager.h"

namespace {
// With the full 30 jewels and no delay, the last one starts at 29 × 0.06 = 1.74 s and lands at
// 2.34 s.
constexpr float kFlightSeconds = 0.6f;
constexpr float kFlightSpacing = 0.06f;
}  // namespace

void JewelMainUI::Awake() {
    GameObject* layer = GameObject::Create("JewelCanvas", gameObject());
    jewelCamera = layer->AddComponent<Camera>();
    layer->AddComponent<CanvasScaler>();
    layer->AddComponent<DynamicCanvasScaler>();
    Canvas* canvas = layer->AddComponent<Canvas>();
    canvas->worldCamera = jewelCamera;
    jewelCanvas = canvas;

    // A dark pill with the jewel at its left end and the balance right-aligned, at the top right.
    Image* pill = PopupStyle::AddImage(layer, "JewelPlate", "UI/pill", PopupStyle::kInset);
    pill->transform()->Place({1, 1}, {236, 70}, {-32, -78}, {1, 0.5f});
    jewelPlate = pill->transform();
    Image* icon = PopupStyle::AddImage(pill->gameObject(), "JewelIcon", "UI/jewel");
    icon->preserveAspect = true;
    icon->transform()->Place({0, 0.5f}, {84, 84}, {-14, 2}, {0, 0.5f});
    jewelEffectTarget = icon->transform();
    Text* count = PopupStyle::AddText(pill->gameObject(), "JewelText", 38, TextAnchor::MiddleRight);
    count->transform()->StretchToParent(78, 4, 26, 4);
    JewelText* text = count->gameObject()->AddComponent<JewelText>();
    // JewelText::Start reads this flag, so it is cleared here; otherwise the text would follow the
    // balance at once and spoil the climbing count.
    text->isAutoText = false;
    jewelText = text;
    jewelEffectTemplate = EffectTemplates::JewelEffect();

    // SetJewelLayer also activates the canvas, so hiding has to come second for the display to
    // start out of sight.
    SetJewelLayer(false);
    HideJewel();
}

void JewelMainUI::SetJewelLayer(bool isOverlap) {
    if (isPlayingAnimation) return;
    Canvas* canvas = jewelCanvas.get();
    if (!canvas) return;
    canvas->gameObject()->SetActive(true);
    const int depth = isOverlap ? kOverlapDepth : kNormalDepth;
    canvas->sortingOrder = depth;
    if (Camera* camera = jewelCamera.get()) camera->depth = static_cast<float>(depth);
}

void JewelMainUI::HideJewel() {
    if (isPlayingAnimation) return;
    if (Canvas* canvas = jewelCanvas.get()) canvas->gameObject()->SetActive(false);
}

void JewelMainUI::SetJewelCount(int jewel) {
    if (JewelText* text = jewelText.get()) text->SetJewelText(jewel);
}

int JewelMainUI::LayerDepth() const {
    const Canvas* canvas = jewelCanvas.get();
    return canvas ? canvas->sortingOrder : 0;
}

bool JewelMainUI::IsShown() const {
    const Canvas* canvas = jewelCanvas.get();
    return canvas && canvas->gameObject()->activeInHierarchy();
}

void JewelMainUI::PlayJewelEffect(int jewelCount, Vector2 startPos, float delay) {
    EffectManager* effects = EffectManager::Instance();
    const RectTransform* target = jewelEffectTarget.get();
    const Camera* camera = jewelCamera.get();
    if (!effects->isActiveAndEnabled() || !target || !camera) {
        // Nothing can fly: show the balance straight away rather than a count that never arrives.
        SetJewelCount(PlayerDataManager::Instance()->GetJewelCount());
        return;
    }
    // The target is converted to viewport coordinates because startPos is already given in them.
    const Vector3 t3 = camera->WorldToViewportPoint(target->position());
    const Vector2 to{t3.x, t3.y};
    const Vector2 from = startPos;
    const Vector2 mid = (from + to) * 0.5f;
    const Vector2 d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Rounding could push the ratio just past 1, where acos gives NaN. A zero-length flight counts
    // as straight up, which avoids dividing by zero.
    const float cosUp = length > 0 ? Mathf::Clamp(d.y / length, -1.0f, 1.0f) : 1.0f;
    // The unsigned angle between up and the flight, in radians.
    const float angle = std::acos(cosUp);
    // A gain of 100 still sends only 30 jewels; JewelTextAdd shares out the whole difference, so
    // the count ends on the balance all the same. Zero or less sends none.
    const int n = std::min(JewelEffectMaxCount, jewelCount);
    for (int i = 0; i < n; ++i) {
        const float k = Random::Range(-curveMaxStrength, curveMaxStrength);
        const Vector2 control = mid - Vector2{std::cos(angle), std::sin(angle)} * k;
        ++remainJewelEffectCount;
        effects->PlayEffect(
            jewelEffectTemplate,
            {Vector3{from.x, from.y, 0}, Vector3{control.x, control.y, 0}, Vector3{to.x, to.y, 0}},
            kFlightSeconds, static_cast<float>(i) * kFlightSpacing + delay, Ease::InCubic,
            [this] { JewelTextAdd(); }, this);
    }
    if (remainJewelEffectCount > 0) {
        // The layer is raised before the flag is set, since SetJewelLayer returns early once it is
        // true. A second gain during a flight only adds to the landings due.
        SetJewelLayer(true);
        isPlayingAnimation = true;
    }
}

void JewelMainUI::JewelTextAdd() {
    JewelText* text = jewelText.get();
    const int shown = text ? text->GetCurrentTextInt() : 0;
    const int goal = PlayerDataManager::Instance()->GetJewelCount();
    if (remainJewelEffectCount > 0) {
        // Each arrival covers an equal share of what is left, so the last one lands on the balance.
        const double share = static_cast<double>(goal - shown) / remainJewelEffectCount;
        // From 100 to 110 with three landings due: 100 + 3.33 gives 103, then 103 + 3.5 gives 106,
        // then 106 + 4 gives 110.
        double next = std::trunc(static_cast<double>(shown) + share);
        if ((goal >= shown && next > goal) || (goal < shown && next < goal)) next = goal;
        SetJewelCount(static_cast<int>(next));
    }
    SoundManager::Instance()->PlaySFX("sfx_jewel");
    if (--remainJewelEffectCount > 0) return;
    remainJewelEffectCount = 0;
    // Cleared before SetUILayer runs, because SetJewelLayer and HideJewel do nothing while it is
    // set.
    isPlayingAnimation = false;
    if (Popup* popup = PopupManager::Instance()->GetCurrentPopup())
        popup->SetUILayer();
    else if (SceneClass* scene = SceneControlManager::Instance()->currentScene.get())
        scene->SetUILayer();
}
