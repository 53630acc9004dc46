/*
 * Shows the level reached with a row of reward icons and hands out the rewards in two halves.
 * SetData stores the level, clears both granted flags and rebuilds the row from pooled icons. The
 * end of the opening animation then grants the jewels, and closing grants the rest, each starting
 * from its icon's place on screen. Granting can lead back into SetData on this same popup, so
 * flags are set before a grant and the grant works on copies.
 */
#include "ui/PopupLevelUp.h"

#include <string>

#include "audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectGenerator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/PlayerDataManager.h"
#include "ui/GradientUI.h"
#include "ui/JewelMainUI.h"
#include "ui/PopupManager.h"
#include "ui/PopupStyle.h"
#include "ui/RewardInfoUI.h"
#include "ui/UserLevelMainUI.h"

namespace {
constexpr float kRewardSpacing = 180;
}

void PopupLevelUp::SetData(const LevelData& data) {
    levelData = data;
    isGetJewelReward = false;
    isGetOtherReward = false;
    if (Text* t = textLevel.get()) t->text = std::to_string(data.level);
    RectTransform* parent = rewardParent.get();
    // Without the row's parent the level text and both flags are already set, so the rewards can
    // still be granted, only without icons.
    if (!parent) return;
    ObjectGenerator* pool = ObjectGenerator::Instance();
    while (parent->gameObject()->childCount() > 0) pool->UnActiveObject(parent->gameObject()->GetChild(0));
    rewardUIList.clear();
    // Centres the row on the parent's middle: three rewards stand at -180, 0 and 180, two at -90
    // and 90. The count becomes a float before 1 is taken off, so an empty list cannot wrap around
    // as an unsigned number.
    const float first = -kRewardSpacing * (static_cast<float>(data.rewards.size()) - 1) / 2;
    for (size_t i = 0; i < data.rewards.size(); ++i) {
        RewardInfoUI* info = pool->GenerateObject<RewardInfoUI>(rewardUITemplate, parent->gameObject());
        if (!info) continue;
        info->transform()->anchoredPosition = {first + kRewardSpacing * static_cast<float>(i), 0};
        info->SetData(data.rewards[i]);
        rewardUIList.emplace_back(info);
    }
}

void PopupLevelUp::GrantRewards(bool jewels) {
    PlayerDataManager* player = PlayerDataManager::Instance();
    // A copy: an EXP reward can level up again and hand this popup new data while we are granting.
    const LevelData granting = levelData;
    // Copied for the same reason: SetData clears and refills the list, which would change the
    // icons under this loop.
    const std::vector<Ref<RewardInfoUI>> icons = rewardUIList;
    for (size_t i = 0; i < granting.rewards.size(); ++i) {
        const RewardData& reward = granting.rewards[i];
        if ((reward.rewardType == RewardType::Jewel) != jewels) continue;
        // A reward without an icon starts from the popup's own position instead.
        const RewardInfoUI* icon = i < icons.size() ? icons[i].get() : nullptr;
        const Vector2 from =
            PopupManager::Instance()->GetViewportPos(icon ? icon->GetRewardImage() : gameObject());
        player->GainReward(reward, EarnedBy::Level_Up, from.x, from.y, 0);
    }
}

void PopupLevelUp::OnOpenAnimationEnd() {
    if (isGetJewelReward) return;
    // Set before granting: if a reward brings new data, SetData clears this flag, and setting it
    // afterwards would mark the new level's jewels as already granted.
    isGetJewelReward = true;
    GrantRewards(true);
}

void PopupLevelUp::OnPopupClose() {
    // Closing comes before granting because PopupManager::Close takes off whichever popup is on
    // top, and a reward granted first could have put another one there.
    Popup::OnPopupClose();
    if (isGetOtherReward) return;
    isGetOtherReward = true;
    GrantRewards(false);
}

void PopupLevelUp::SetUILayer() {
    UserLevelMainUI::Instance()->SetUserLevelLayer(true);
    JewelMainUI::Instance()->SetJewelLayer(true);
}

void PopupLevelUp::PlayOpenSound() {
    SoundManager::Instance()->PlaySFX("sfx_level_up_and_item_get");
}

GameObject* PopupLevelUp::Build(GameObject* parent) {
    PopupStyle::Frame frame =
        PopupStyle::BuildFrame(parent, "PopupLevelUp", {620, 800}, "Popup_Level_Up_Title", true);
    PopupLevelUp* popup = frame.root->AddComponent<PopupLevelUp>();
    PopupStyle::BindClose(frame, popup);
    GameObject* panel = frame.panel->gameObject();

    // The level reached, large, on a soft glow.
    Image* glow = PopupStyle::AddImage(panel, "Glow", "UI/glow", Color(1, 0.55f, 0.8f, 0.55f));
    glow->transform()->Place({0.5f, 1}, {300, 300}, {0, -92}, {0.5f, 1});
    Text* level = PopupStyle::AddText(glow->gameObject(), "LevelText", 120, TextAnchor::MiddleCenter);
    level->transform()->StretchToParent(0, 0, 0, 0);
    level->gameObject()->AddComponent<GradientUI>()->ChangeColor(Color32(255, 255, 255, 255),
                                                                 Color32(255, 200, 90, 255));
    popup->textLevel = level;

    Text* caption = PopupStyle::AddLocalizedText(panel, "RewardLabel", "Popup_Level_Up_Reward", 32,
                                                 TextAnchor::MiddleCenter, PopupStyle::kLavender);
    caption->transform()->Place({0.5f, 1}, {400, 44}, {0, -380}, {0.5f, 1});
    GameObject* rewards = GameObject::Create("Rewards", panel);
    rewards->transform()->Place({0.5f, 1}, {560, 190}, {0, -436}, {0.5f, 1});
    popup->rewardParent = rewards->transform();
    popup->rewardUITemplate = RewardInfoUI::Template();

    // The button calls OnPopupClose, not the manager's Close, which would take the popup away
    // without granting the remaining rewards.
    popup->mainButton = PopupStyle::AddButton(panel, "OkButton", "UI/button_gold", "Popup_Button_OK", {0, 36},
                                              {280, 100}, [popup] { popup->OnPopupClose(); });
    return frame.root;
}
