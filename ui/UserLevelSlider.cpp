#include "ui/UserLevelSlider.h"

#include <charconv>
#include <cmath>
#include <string>

#include "data/GameDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/PlayerDataManager.h"

namespace {
using EventType = PlayerDataManager::EventType;

// The bar's maximum for a level: a level without a table row shows an empty bar rather than none.
float BarMax(int level) {
    const int next = GameDataManager::Instance()->GetNextExp(level);
    return next > 0 ? static_cast<float>(next) : 1.0f;
}
}  // namespace

void UserLevelSlider::Start() {
    SyncLevelData();
    initialized = true;
    Subscribe(true);
}

void UserLevelSlider::OnEnable() {
    if (initialized) SyncLevelData();
}

void UserLevelSlider::OnDestroy() {
    if (initialized) Subscribe(false);
}

void UserLevelSlider::Subscribe(bool add) {
    PlayerDataManager* player = add ? PlayerDataManager::Instance() : PlayerDataManager::InstanceIfExists();
    if (!player) return;
    const DataChangeEvent action = isPlayAniamtion
                                       ? DataChangeEvent(this, &UserLevelSlider::SyncLevelData_Animation)
                                       : DataChangeEvent(this, &UserLevelSlider::SyncLevelData);
    if (add)
        player->AddEvent(EventType::Exp_Change, action);
    else
        player->RemoveEvent(EventType::Exp_Change, action);
}

void UserLevelSlider::SyncLevelData() {
    getExpSequence.Stop();
    const PlayerDataManager* player = PlayerDataManager::Instance();
    if (Slider* bar = sliderExp.get()) {
        bar->SetRange(0, BarMax(player->GetLevel()));
        SetBarValue(*bar, static_cast<float>(player->GetExp()));
    }
    ShowLevel(player->GetLevel());
}

void UserLevelSlider::SyncLevelData_Animation() {
    // A hidden bar catches up when it is shown again.
    if (!gameObject()->activeInHierarchy()) return;
    getExpSequence.Stop();
    getExpSequence = StartSequence(GetExpSequence());
}

Sequence UserLevelSlider::GetExpSequence() {
    Slider* bar = sliderExp.get();
    if (!bar) co_return;
    const PlayerDataManager* player = PlayerDataManager::Instance();
    const int goalLevel = player->GetLevel();
    const float goalExp = static_cast<float>(player->GetExp());
    int shown = ShownLevel();
    // Each level crossed fills the bar once, at the maximum of the level shown when it began.
    while (shown < goalLevel) {
        co_await NextFrame{};
        const float max = bar->maxValue();
        const float value = std::min(max, bar->value() + max * Time::deltaTime() * 5);
        SetBarValue(*bar, value);
        if (value >= max) {
            SetBarValue(*bar, 0);
            ShowLevel(++shown);
        }
    }
    bar->SetRange(0, BarMax(goalLevel));
    while (true) {
        if (std::fabs(bar->value() - goalExp) <= 0.1f) {
            SetBarValue(*bar, goalExp);
            ShowLevel(goalLevel);
            co_return;
        }
        SetBarValue(*bar, Mathf::Lerp(bar->value(), goalExp, Time::deltaTime() * 5));
        co_await NextFrame{};
    }
}

void UserLevelSlider::SetBarValue(Slider& bar, float value) {
    bar.SetValueWithoutNotify(value);
    // A rounded fill cannot be drawn thinner than its caps, so an empty bar shows only its track.
    if (RectTransform* fill = bar.fillRect.get())
        fill->gameObject()->SetActive(bar.normalizedValue() > 0.01f);
}

int UserLevelSlider::ShownLevel() const {
    const Text* t = textLevel.get();
    int level = 0;
    if (t) std::from_chars(t->text.data(), t->text.data() + t->text.size(), level);
    return level;
}

void UserLevelSlider::ShowLevel(int level) {
    if (Text* t = textLevel.get()) t->text = std::to_string(level);
}
