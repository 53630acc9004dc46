/*
 * Sells one puzzle piece for jewels behind a short spin of the prize picture. StartGacha checks
 * the balance and plays the spin, and EndGacha takes the price and grants the piece.
 * isGachaPlaying marks the time between the two: it blocks a second draw, keeps the popup from
 * closing and makes sure each draw ends once. Every path that sets it has to reach EndGacha, which
 * also releases the profile lock.
 */
#include "tiles/PopupTileGacha.h"

#include <string>

#include "data/GameSetting.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/PlayerDataManager.h"
#include "ui/JewelMainUI.h"
#include "ui/PopupStyle.h"
#include "ui/UserLevelMainUI.h"

namespace {
// In seconds: the wind-up and the spin run one after the other, so a draw is paid 0.57 after the
// press.
constexpr float kWindUp = 0.12f;
constexpr float kSpin = 0.45f;
}  // namespace

// The balance is checked here as well as in Update, because the button's state is only as fresh as
// the last frame.
void PopupTileGacha::StartGacha() {
    if (isGachaPlaying || PlayerDataManager::Instance()->GetJewelCount() < GameSetting::gachaJewelPrice)
        return;
    isGachaPlaying = true;
    if (UserLevelMainUI* level = UserLevelMainUI::InstanceIfExists()) level->SetLockProfileOpen(true);
    // Nothing is paid until the prize has shown its spin: a draw cut short by a scene change costs
    // nothing and gives nothing. The piece itself has no odds here; the puzzle popup picks its skin.
    Image* prize = imagePrize.get();
    // With no picture to animate, the draw is settled at once.
    if (!prize) {
        EndGacha(true);
        return;
    }
    RectTransform* rt = prize->transform();
    Tween::KillAll(rt);
    rt->localScale = {1, 1, 1};
    rt->localRotationZ = 0;
    // The picture grows to 1.25, then makes one full turn while the joined tween brings it back to
    // 1. The handle is kept so that OnDisable can stop the draw midway.
    drawTween_ = Tween::NewSequence()
                     .Append(Tween::Scale(rt, 1.25f, kWindUp).SetEase(Ease::OutQuad))
                     .Append(Tween::RotateZ(rt, 360, kSpin).SetEase(Ease::OutCubic))
                     .Join(Tween::Scale(rt, 1.0f, kSpin).SetEase(Ease::OutBack))
                     .SetTarget(rt)
                     .OnComplete([this, rt] {
                         // 360 and 0 look the same, so this reset cannot be seen.
                         rt->localRotationZ = 0;
                         EndGacha(true);
                     });
}

// Settles a draw. The flag is cleared before anything is paid, so a further call for the same draw
// returns at the top.
void PopupTileGacha::EndGacha(bool paid) {
    if (!isGachaPlaying) return;
    isGachaPlaying = false;
    if (UserLevelMainUI* level = UserLevelMainUI::InstanceIfExists()) level->SetLockProfileOpen(false);
    PlayerDataManager* player = PlayerDataManager::Instance();
    // The balance is read again because jewels may have been spent during the spin. If the price
    // were 100 and only 90 were left, nothing would be taken and no piece given.
    if (!paid || player->GetJewelCount() < GameSetting::gachaJewelPrice) return;
    player->UseJewel(GameSetting::gachaJewelPrice, ConsumedBy::TileGotcha);
    player->GainPuzzle(1, EarnedBy::Gotcha);
}

void PopupTileGacha::Update() {
    Button* draw = drawButton.get();
    if (!draw) return;
    // A press that cannot pay does nothing, so the button says so before it is pressed.
    const bool canDraw =
        !isGachaPlaying && PlayerDataManager::Instance()->GetJewelCount() >= GameSetting::gachaJewelPrice;
    // Rewritten every frame, so a value set elsewhere does not last.
    draw->interactable = canDraw;
    if (CanvasGroup* group = draw->gameObject()->GetComponent<CanvasGroup>())
        group->alpha = canDraw || isGachaPlaying ? 1 : 0.45f;
}

void PopupTileGacha::OnDisable() {
    if (!isGachaPlaying) return;
    // Stopped before settling, because the sequence's own ending would settle the draw as paid.
    // EndGacha(false) then releases the profile lock without charging.
    drawTween_.Kill();
    EndGacha(false);
}

void PopupTileGacha::SetUILayer() {
    if (JewelMainUI* jewels = JewelMainUI::InstanceIfExists()) jewels->SetJewelLayer(true);
}

// A close request during the spin is dropped, not postponed, so the player has to close again once
// the draw has ended.
void PopupTileGacha::OnPopupClose() {
    if (!isGachaPlaying) Popup::OnPopupClose();
}

GameObject* PopupTileGacha::Build(GameObject* parent) {
    using namespace PopupStyle;
    Frame frame = BuildFrame(parent, "PopupTileGacha", {620, 800}, "Popup_Tile_Gacha_Title", true);
    PopupTileGacha* popup = frame.root->AddComponent<PopupTileGacha>();
    BindClose(frame, popup);
    GameObject* panel = frame.panel->gameObject();
    Image* glow = AddImage(panel, "Glow", "UI/glow", Color(1.0f, 0.7f, 0.3f, 0.5f));
    glow->transform()->Place({0.5f, 1}, {400, 400}, {0, -120}, {0.5f, 1});
    Image* prize = AddImage(glow->gameObject(), "Prize", "UI/reward_puzzle");
    prize->transform()->Place({0.5f, 0.5f}, {220, 220});
    popup->imagePrize = prize;
    Text* desc =
        AddLocalizedText(panel, "Desc", "Popup_Tile_Gacha_Desc", 30, TextAnchor::MiddleCenter, kLavender);
    desc->transform()->Place({0.5f, 0}, {540, 80}, {0, 250}, {0.5f, 0});

    Button* draw = AddButton(panel, "DrawButton", "UI/button_gold", "Popup_Tile_Gacha_Button", {0, 40},
                             {340, 150}, [popup] { popup->StartGacha(); });
    // Update looks this group up to dim the button; without it only the interactable state would
    // change.
    draw->gameObject()->AddComponent<CanvasGroup>();
    popup->drawButton = draw;
    // The price sits on the button under its label: a jewel and the amount.
    GameObject* price = GameObject::Create("Price", draw->gameObject());
    price->transform()->Place({0.5f, 0}, {200, 50}, {0, 18}, {0.5f, 0});
    Image* jewel = AddImage(price, "Jewel", "UI/jewel");
    jewel->preserveAspect = true;
    jewel->transform()->Place({0, 0.5f}, {46, 46}, {20, 0}, {0, 0.5f});
    Text* amount = AddText(price, "TextJewelPrice", 36, TextAnchor::MiddleCenter);
    // The jewel covers 20 to 66 from the left edge, so the inset of 70 starts the amount just
    // after it.
    amount->transform()->StretchToParent(70, 0, 10, 0);
    amount->text = std::to_string(GameSetting::gachaJewelPrice);
    popup->textJewelPrice = amount;
    // The price amount is a Text under the button too, so this lookup relies on the label having
    // been added first.
    if (Text* label = draw->gameObject()->GetComponentInChildren<Text>())
        label->transform()->StretchToParent(24, 60, 24, 0);
    return frame.root;
}
