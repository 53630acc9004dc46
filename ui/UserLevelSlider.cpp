#include "ui/UserLevelSlider.h"

#include <charconv>
#include <cmath>
#include <limits>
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

// The EXP a level needs, or 0 for a level past the table (there is no next level to fill towards).
int NeededExp(int level) {
    const int next = GameDataManager::Instance()->GetNextExp(level);
    return next > 0 && next < std::numeric_limits<int>::max() ? next : 0;
}

// The bar's maximum for a level: a level without a table row shows an empty bar rather than none.
float BarMax(int level) {
    const int next = NeededExp(level);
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
        SetBarLevel(*bar, player->GetLevel());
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
    SetBarLevel(*bar, goalLevel);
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
    // The count takes the value as given: past the table the bar's stand-in maximum would clip it.
    ShowExp(value);
}

void UserLevelSlider::ShowExp(float exp) const {
    Text* t = textExp.get();
    if (!t) return;
    const long value = std::lround(exp);
    // A level past the table has nothing to fill towards: its count stands alone.
    t->text = barNeed_ > 0 ? std::to_string(value) + " / " + std::to_string(barNeed_) : std::to_string(value);
}

void UserLevelSlider::SetBarLevel(Slider& bar, int level) {
    barNeed_ = NeededExp(level);
    bar.SetRange(0, BarMax(level));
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
