/*
 * Builds and fills the small tile that shows one reward. Template registers the builder under a
 * fixed name, and BuildRewardInfo creates the objects and stores the icon and the amount label in
 * the component. SetData then writes a reward into those two.
 */
#include "ui/RewardInfoUI.h"

#include <string>

#include "data/LocalizingStringManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectGenerator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/PopupStyle.h"
#include "ui/SpriteLink.h"
#include "ui/UIManager.h"

namespace {
constexpr const char* kTemplateName = "RewardInfoUI";

GameObject* BuildRewardInfo(GameObject* parent) {
    GameObject* root = GameObject::Create(kTemplateName, parent);
    // The well takes the upper 150 of the 190 and the amount the lower 44, so the two overlap by
    // 4.
    root->transform()->sizeDelta = {150, 190};
    RewardInfoUI* info = root->AddComponent<RewardInfoUI>();
    Image* well = PopupStyle::AddImage(root, "Well", "UI/panel", PopupStyle::kInset);
    well->transform()->Place({0.5f, 1}, {150, 150}, {0, 0}, {0.5f, 1});
    Image* icon = PopupStyle::AddImage(well->gameObject(), "Icon", "");
    icon->preserveAspect = true;
    icon->transform()->Place({0.5f, 0.5f}, {128, 128});
    info->imageReward = icon;
    Text* amount = PopupStyle::AddText(root, "Amount", 34, TextAnchor::MiddleCenter);
    amount->transform()->Place({0.5f, 0}, {150, 44}, {0, 0}, {0.5f, 0});
    info->textAmount = amount;
    return root;
}
}  // namespace

const ObjectTemplate* RewardInfoUI::Template() {
    // The lookup by name comes first, so the builder is registered only when no template of that
    // name is known yet.
    if (const ObjectTemplate* known = ObjectGenerator::FindTemplate(kTemplateName)) return known;
    return ObjectGenerator::RegisterTemplate(kTemplateName, BuildRewardInfo);
}

void RewardInfoUI::SetData(const RewardData& rewardData) {
    if (Image* icon = imageReward.get()) {
        const auto& sprites = UIManager::Instance()->UISprite;
        icon->sprite = sprites ? sprites->GetRewardSprite(rewardData.rewardType) : nullptr;
        // Without a sprite table, or without a sprite for this type, the icon is switched off and
        // draws no blank square. Setting it on every call turns the icon back on when a reused
        // tile gets a reward that has a sprite.
        icon->SetEnabled(icon->sprite != nullptr);
        // The sprite's own size replaces the 128 by 128 given in the template.
        if (icon->sprite) icon->SetNativeSize();
    }
    if (Text* t = textAmount.get()) t->text = "x" + std::to_string(rewardData.amount);
}

GameObject* RewardInfoUI::GetRewardImage() const {
    const Image* icon = imageReward.get();
    return icon ? icon->gameObject() : nullptr;
}
