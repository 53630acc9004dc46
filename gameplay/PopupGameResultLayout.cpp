// The result popup's template: a tall panel with the song, the stars and the score at the top, the
// rewards and the bonus offer in the middle, the recommended song below them and retry and lobby at
// the bottom.
#include "gameplay/PopupGameResult.h"
#include "gameplay/TierUI.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/GradientUI.h"
#include "ui/PopupStyle.h"
#include "ui/SpriteLink.h"

namespace {
constexpr Vector2 kPanelSize{660, 1040};
// Below centre, clear of the level and jewel displays at the top of the screen.
constexpr float kPanelDrop = 40;
// The favourite heart's place at the panel's top right, and the song title's width beside it.
constexpr float kHeartSize = 64, kHeartRight = 44;
constexpr float kTitleWidth = kPanelSize.x - 2 * (kHeartSize + kHeartRight + 12);
constexpr float kStarSize = 84;

// An icon and its "+n" text, side by side; returns the text, the icon goes to `icon`.
Text* AddReward(GameObject* panel, const char* name, const char* sprite, float x, GameObject** icon) {
    GameObject* row = GameObject::Create(name, panel);
    row->transform()->Place({0.5f, 1}, {240, 80}, {x, -486}, {0.5f, 1});
    Image* image = PopupStyle::AddImage(row, "Icon", sprite);
    image->preserveAspect = true;
    image->transform()->Place({0, 0.5f}, {72, 72}, {0, 0}, {0, 0.5f});
    *icon = image->gameObject();
    Text* amount = PopupStyle::AddText(row, "Amount", 52, TextAnchor::MiddleLeft);
    amount->transform()->StretchToParent(86, 0, 0, 0);
    return amount;
}

Toggle* AddFavoriteToggle(GameObject* panel, PopupGameResult* popup) {
    Image* back = PopupStyle::AddImage(panel, "FavoriteToggle", "UI/icon_heart", Color(1, 1, 1, 0.22f));
    back->preserveAspect = true;
    back->raycastTarget = true;
    back->transform()->Place({1, 1}, {kHeartSize, kHeartSize}, {-kHeartRight, -116}, {1, 1});
    Image* on = PopupStyle::AddImage(back->gameObject(), "On", "UI/icon_heart", PopupStyle::kPink);
    on->preserveAspect = true;
    on->transform()->StretchToParent();
    Toggle* toggle = back->gameObject()->AddComponent<Toggle>();
    toggle->graphic = on;
    toggle->targetGraphic = back;
    toggle->onValueChanged.AddListener([popup](bool isOn) { popup->SetFavoriteCurrentSong(isOn); });
    return toggle;
}
}  // namespace

GameObject* PopupGameResult::Build(GameObject* parent) {
    PopupStyle::Frame frame =
        PopupStyle::BuildFrame(parent, "PopupGameResult", kPanelSize, "Popup_Game_Result_Title", false);
    auto* popup = frame.root->AddComponent<PopupGameResult>();
    // Retry and lobby are the only ways on: a stray tap or the back key would leave an ended board.
    popup->useBackBlockClose = false;
    popup->canBackButtonClose = false;
    popup->rewardAdPlacement = RewardAdPlacement::Result_Jewel;
    popup->canvas = frame.root->AddComponent<CanvasGroup>();
    frame.panel->anchoredPosition = {0, -kPanelDrop};
    GameObject* panel = frame.panel->gameObject();

    Text* name = PopupStyle::AddText(panel, "SongName", 40, TextAnchor::MiddleCenter);
    // Centred, and as wide as it can be while clear of the favourite heart on the right.
    name->transform()->Place({0.5f, 1}, {kTitleWidth, 60}, {0, -120}, {0.5f, 1});
    name->ellipsis = true;
    popup->textSongName = name;
    popup->favoriteToggle = AddFavoriteToggle(panel, popup);

    TierUI* tier = TierUI::Create(panel, 3, kStarSize, 14);
    tier->transform()->anchorMin = tier->transform()->anchorMax = {0.5f, 1};
    tier->transform()->pivot = {0.5f, 1};
    tier->transform()->anchoredPosition = {0, -186};
    popup->tierUI = tier;

    Text* scoreLabel = PopupStyle::AddLocalizedText(panel, "ScoreLabel", "Popup_Game_Result_Score", 30,
                                                    TextAnchor::MiddleCenter, PopupStyle::kLavender);
    scoreLabel->transform()->Place({0.5f, 1}, {300, 40}, {0, -276}, {0.5f, 1});
    Text* score = PopupStyle::AddText(panel, "Score", 104, TextAnchor::MiddleCenter);
    score->transform()->Place({0.5f, 1}, {560, 120}, {0, -306}, {0.5f, 1});
    score->gameObject()->AddComponent<GradientUI>()->ChangeColor(Color32(255, 255, 255, 255),
                                                                 Color32(255, 200, 90, 255));
    popup->textScore = score;

    Image* best = PopupStyle::AddImage(panel, "BestTag", "UI/pill", PopupStyle::kPink);
    best->transform()->Place({0.5f, 1}, {250, 52}, {0, -424}, {0.5f, 1});
    Text* bestText = PopupStyle::AddLocalizedText(best->gameObject(), "Label", "Popup_Game_Result_Best", 30,
                                                  TextAnchor::MiddleCenter);
    bestText->transform()->StretchToParent(12, 0, 12, 0);
    popup->bestTag = best->gameObject();

    GameObject* jewelIcon = nullptr;
    GameObject* expIcon = nullptr;
    popup->textGainJewelCount = AddReward(panel, "JewelReward", "UI/reward_jewel", -130, &jewelIcon);
    popup->textGainExpCount = AddReward(panel, "ExpReward", "UI/reward_exp", 150, &expIcon);
    popup->resultJewelStartObject = jewelIcon;

    popup->spriteAdButtonEnabled = SpriteLink::LoadUI("UI/button_gold");
    popup->spriteAdButtonDisabled = SpriteLink::LoadUI("UI/button_violet");
    // 580 units below the panel's top edge.
    Button* bonus =
        PopupStyle::AddButton(panel, "BonusJewelButton", "UI/button_gold", "Popup_Game_Result_Bonus_Jewel",
                              {0, kPanelSize.y - 680}, {420, 100}, [popup] { popup->GetBonusJewelByAds(); });
    popup->bonusJewelButton = bonus;
    popup->ImagebonusJewelButton = bonus->GetComponent<Image>();
    popup->textBonusJewelButton = bonus->gameObject()->GetComponentInChildren<Text>();
    popup->bonusJewelStartObject = bonus->gameObject();

    Text* recommend = PopupStyle::AddLocalizedText(panel, "RecommendLabel", "Popup_Game_Result_Recommend", 28,
                                                   TextAnchor::MiddleCenter, PopupStyle::kLavender);
    recommend->transform()->Place({0.5f, 1}, {500, 40}, {0, -692}, {0.5f, 1});
    GameObject* slot = GameObject::Create("RecommendedSong", panel);
    slot->transform()->Place({0.5f, 1}, {612, 150}, {0, -734}, {0.5f, 1});
    popup->lobbySongButton = slot;

    popup->mainButton =
        PopupStyle::AddButton(panel, "RetryButton", "UI/button_cyan", "Popup_Game_Result_Retry", {-150, 30},
                              {270, 100}, [popup] { popup->RetryGame(); });
    PopupStyle::AddButton(panel, "LobbyButton", "UI/button_violet", "Popup_Game_Result_Lobby", {150, 30},
                          {270, 100}, [popup] { popup->GoToLobby(); });
    return frame.root;
}
