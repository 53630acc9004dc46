/*
 * Shows the player's level, EXP and jewels and keeps them current. The builder creates the widgets
 * and stores those that change; Start subscribes to the player data and draws the first values.
 * Each event then runs one of the two Sync methods, which read the data afresh. shownLevel_ and
 * expFraction_ hold the last state shown, and from them SyncLevelData tells a first show, a level
 * change and a repeated event apart.
 */
#include "lobby/LobbyTopBar.h"

#include <limits>
#include <string>

#include "data/GameDataManager.h"
#include "lobby/LobbySongPickerStyle.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/PlayerDataManager.h"
#include "ui/GradientUI.h"

namespace {
using EventType = PlayerDataManager::EventType;

constexpr float kFillSeconds = 0.35f;

// The right anchor is the filled share of the track, so 0.25 covers a quarter. At 0.001 or less
// the fill is hidden instead of drawn as a sliver.
void ShowFill(RectTransform* fill, float fraction) {
    fill->anchorMax = {fraction, 1};
    fill->gameObject()->SetActive(fraction > 0.001f);
}
}  // namespace

void LobbyTopBar::Start() {
    PlayerDataManager* player = PlayerDataManager::Instance();
    player->AddEvent(EventType::Level_Up, DataChangeEvent(this, &LobbyTopBar::SyncLevelData));
    player->AddEvent(EventType::Exp_Change, DataChangeEvent(this, &LobbyTopBar::SyncLevelData));
    player->AddEvent(EventType::Jewel_Change, DataChangeEvent(this, &LobbyTopBar::SyncJewel));
    // From here on OnEnable may refresh the bar and OnDestroy has listeners to remove.
    subscribed_ = true;
    SyncLevelData();
    SyncJewel();
}

void LobbyTopBar::OnEnable() {
    // Values may have changed while the bar was hidden; before the first Start there is nothing yet.
    if (!subscribed_) return;
    SyncLevelData();
    SyncJewel();
}

void LobbyTopBar::OnDestroy() {
    // Comes before the early returns, because the tween's callback holds a raw pointer to the fill
    // whether or not the player data still exists.
    fillTween_.Kill();
    if (!subscribed_) return;
    subscribed_ = false;
    // The player data may already be gone when the whole world is torn down.
    PlayerDataManager* player = PlayerDataManager::InstanceIfExists();
    if (!player) return;
    // These removals must mirror the three additions in Start; a listener left behind would call
    // into a destroyed bar.
    player->RemoveEvent(EventType::Level_Up, DataChangeEvent(this, &LobbyTopBar::SyncLevelData));
    player->RemoveEvent(EventType::Exp_Change, DataChangeEvent(this, &LobbyTopBar::SyncLevelData));
    player->RemoveEvent(EventType::Jewel_Change, DataChangeEvent(this, &LobbyTopBar::SyncJewel));
}

void LobbyTopBar::SyncLevelData() {
    const PlayerDataManager* player = PlayerDataManager::Instance();
    const int level = player->GetLevel();
    const int exp = player->GetExp();
    const int next = GameDataManager::Instance()->GetNextExp(level);
    // A level without a table row has no bar to fill.
    const bool hasBar = next > 0 && next != std::numeric_limits<int>::max();
    // The texts are written before the repeat check below. Without a bar the goal stays 0, so that
    // check would otherwise hold back a changed EXP number.
    if (Text* t = textLevel.get()) t->text = "LEVEL " + std::to_string(level);
    if (Text* t = textExp.get())
        t->text = hasBar ? std::to_string(exp) + " / " + std::to_string(next) : std::to_string(exp);
    // hasBar also guards the division, since next is above 0 there. With 30 EXP of 120 the goal is
    // 0.25, and EXP beyond next stays at 1.
    const float goal = hasBar ? Mathf::Clamp01(static_cast<float>(exp) / static_cast<float>(next)) : 0.0f;
    // shownLevel_ is -1 until the first sync, which therefore does not count as a level change.
    const bool levelChanged = shownLevel_ >= 0 && level != shownLevel_;
    const bool firstShow = shownLevel_ < 0;
    // A level-up raises two events for one change; the second must not restart the bar.
    if (!firstShow && !levelChanged && goal == expFraction_) return;
    // Stored before the fill is looked up, so expFraction() gives the goal at once, even while the
    // bar is still moving.
    shownLevel_ = level;
    expFraction_ = goal;

    RectTransform* fill = expFill.get();
    if (!fill) return;
    // Stopped before the anchor is read below, so the old tween cannot move the bar against the
    // new one.
    fillTween_.Kill();
    // The first value, or one that arrives while the bar is hidden, is set directly without a
    // slide.
    if (firstShow || !gameObject()->activeInHierarchy()) {
        ShowFill(fill, goal);
        return;
    }
    // A new level starts its bar from empty; otherwise the bar slides from where it stands.
    const float from = levelChanged && level > 0 ? 0.0f : fill->anchorMax.x;
    fillTween_ = Tween::Value(
        from, goal, kFillSeconds, [fill](float f) { ShowFill(fill, f); }, fill);
}

void LobbyTopBar::SyncJewel() {
    if (Text* t = textJewel.get()) t->text = std::to_string(PlayerDataManager::Instance()->GetJewelCount());
}

LobbyTopBar* BuildLobbyTopBar(RectTransform* levelSlot, RectTransform* jewelSlot) {
    using namespace LobbyStyle;
    GameObject* level = levelSlot->gameObject();
    // Sitting on the level slot, the component gets OnEnable with that slot and not with the jewel
    // slot, although it writes to both.
    LobbyTopBar* bar = level->AddComponent<LobbyTopBar>();

    // Level: the XP badge, "LEVEL N" beside it and the EXP bar under the label.
    Image* badge = AddImage(level, "LevelBadge", "UI/reward_exp");
    badge->preserveAspect = true;
    badge->transform()->Place({0, 0.5f}, {92, 92}, {0, 0}, {0, 0.5f});

    Text* label = AddText(level, "LevelText", 34, TextAnchor::MiddleLeft, true);
    RectTransform* labelRt = label->transform();
    labelRt->anchorMin = {0, 0.5f};
    labelRt->anchorMax = {1, 1};
    labelRt->SetOffsetMin({106, -2});
    labelRt->SetOffsetMax({-6, 0});
    label->gameObject()->AddComponent<GradientUI>()->ChangeColor(Color32(255, 255, 255, 255),
                                                                 Color32(255, 176, 214, 255));
    bar->textLevel = label;

    Image* track = AddImage(level, "ExpTrack", "UI/pill", kTrack);
    RectTransform* trackRt = track->transform();
    trackRt->anchorMin = {0, 0.5f};
    trackRt->anchorMax = {1, 0.5f};
    trackRt->pivot = {0.5f, 1};
    // Both anchors lie on the slot's middle line, so the offsets put the track 6 to 34 units below
    // it, a strip 28 high.
    trackRt->SetOffsetMin({104, -34});
    trackRt->SetOffsetMax({-6, -6});
    Image* fill = AddImage(track->gameObject(), "ExpFill", "UI/pill", kPink);
    RectTransform* fillRt = fill->transform();
    fillRt->anchorMin = {0, 0};
    // The fill starts with no width, and its offsets are zero, so the anchors alone decide its
    // size and ShowFill only has to move the right one.
    fillRt->anchorMax = {0, 1};
    fillRt->pivot = {0, 0.5f};
    fillRt->SetOffsetMin({0, 0});
    fillRt->SetOffsetMax({0, 0});
    bar->expFill = fillRt;
    Text* exp =
        AddText(track->gameObject(), "ExpText", 18, TextAnchor::MiddleCenter, true, Color::white(), 10);
    exp->transform()->StretchToParent(8, 0, 8, 0);
    bar->textExp = exp;

    // Jewels: a dark pill with the jewel at its left end and the balance right-aligned.
    GameObject* jewel = jewelSlot->gameObject();
    Image* pill = AddImage(jewel, "JewelPlate", "UI/pill", kTrack);
    pill->transform()->Place({1, 0.5f}, {236, 70}, {0, 0}, {1, 0.5f});
    Image* icon = AddImage(pill->gameObject(), "JewelIcon", "UI/jewel");
    icon->preserveAspect = true;
    icon->transform()->Place({0, 0.5f}, {84, 84}, {-14, 2}, {0, 0.5f});
    Text* count = AddText(pill->gameObject(), "JewelText", 38, TextAnchor::MiddleRight, true);
    // The icon runs from -14 to 70, so a left inset of 78 keeps the number 8 units clear of it.
    count->transform()->StretchToParent(78, 4, 26, 4);
    bar->textJewel = count;
    return bar;
}
