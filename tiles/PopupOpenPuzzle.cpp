/*
 * Shows a batch of granted puzzle pieces and pays them out in two stages. SetData clears the
 * previous batch, decides what each new piece is worth and starts the reveal. Pieces with no skin
 * to go to are paid as jewels when the opening animation ends, and skin pieces are paid on close.
 * Both payouts read the same list of pieces and each has its own flag, so they can be called from
 * several places and still pay once per SetData.
 */
#include "tiles/PopupOpenPuzzle.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "data/GameSetting.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectGenerator.h"
#include "platform/core/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/PlayerDataManager.h"
#include "tiles/PuzzleRewardUI.h"
#include "ui/PopupManager.h"
#include "ui/PopupStyle.h"

namespace {
// In seconds: piece i starts at 0.2 + 0.15 * i and takes 0.4, so the third piece (i = 2) starts at
// 0.5 and is done at 0.9.
constexpr float kRevealStart = 0.2f;
constexpr float kRevealStep = 0.15f;
constexpr float kRevealDuration = 0.4f;

const ObjectTemplate* PieceTemplate() {
    return ObjectGenerator::RegisterTemplate("PuzzleRewardUI", PuzzleRewardUI::Build);
}
}  // namespace

// Turns a base vector by i/count of a full circle. One piece sits at the centre and two sit at x =
// -154 and 154. With four, the base (0, 220) gives (0, 220), (-220, 0), (0, -220) and (220, 0).
// The count must not be 0, which SetData ensures by returning early.
Vector2 PopupOpenPuzzle::PiecePosition(int i, int count) {
    Vector2 v{0, 0};
    if (count == 2) v = {-154, 0};
    if (count >= 3) v = {0, buttonRadious};
    const double theta = static_cast<double>(i) / count * 2 * M_PI;
    const double c = std::cos(theta), s = std::sin(theta);
    return {static_cast<float>(v.x * c - v.y * s), static_cast<float>(v.x * s + v.y * c)};
}

void PopupOpenPuzzle::SetData(int puzzleCount, EarnedBy by) {
    // Both flags are cleared for the new batch; left set from the last one, they would keep it
    // from being paid.
    isGetJewelReward = false;
    isGetPuzzleReward = false;
    if (RectTransform* board = rewardBoard.get()) {
        // Collected first: returning a child to the pool takes it out of the board's child list.
        std::vector<GameObject*> pieces;
        for (const auto& child : board->gameObject()->children()) pieces.push_back(child.get());
        for (GameObject* piece : pieces) ObjectGenerator::Instance()->UnActiveObject(piece);
    }
    getPuzzleList.clear();
    puzzleRewardUIList.clear();
    earnedBy = by;
    RectTransform* board = rewardBoard.get();
    // The lists are already empty here, so closing the popup after this return pays nothing.
    if (puzzleCount <= 0 || !board) return;
    PlayerDataManager* player = PlayerDataManager::Instance();
    for (int i = 0; i < puzzleCount; ++i) {
        auto* piece = ObjectGenerator::Instance()->GenerateObject<PuzzleRewardUI>(puzzleRewardUITemplate,
                                                                                  board->gameObject());
        // A piece that could not be made leaves a gap in the ring, since positions go by i and the
        // full count.
        if (!piece) continue;
        puzzleRewardUIList.emplace_back(piece);
        const Vector2 at = PiecePosition(i, puzzleCount);
        piece->transform()->SetLocalPosition({at.x, at.y, 0});
        // Skin pieces are not credited until GetPuzzleReward, so the tally of those dealt so far
        // goes into each pick. Picks of 4, 4 and -1 leave {4: 2} in the tally; the -1 stands for a
        // piece that becomes jewels and is not counted.
        const int k = player->GetRandomPuzzleIndex(getPuzzleList);
        piece->SetData(k);
        if (k != -1) ++getPuzzleList[k];
    }
    PlayRevealAnimation();
}

void PopupOpenPuzzle::PlayRevealAnimation() {
    for (size_t i = 0; i < puzzleRewardUIList.size(); ++i) {
        PuzzleRewardUI* piece = puzzleRewardUIList[i].get();
        if (!piece) continue;
        RectTransform* rt = piece->transform();
        // Pieces come from a pool and may still carry tweens from an earlier showing, which would
        // fight the new ones.
        Tween::KillAll(rt);
        const float delay = kRevealStart + kRevealStep * static_cast<float>(i);
        // Set at once, not with the delay, so a piece stays invisible until its turn comes.
        rt->localScale = {0, 0, 1};
        rt->localRotationZ = -90;
        Tween::Scale(rt, 1.0f, kRevealDuration).SetDelay(delay).SetEase(Ease::OutBack);
        Tween::RotateZ(rt, 0, kRevealDuration).SetDelay(delay).SetEase(Ease::OutCubic);
    }
}

// Called when the opening animation ends and again on close. The flag is set before paying, so the
// second call does nothing, while a popup closed before the animation ended is still paid.
void PopupOpenPuzzle::GetJewelReward() {
    if (isGetJewelReward) return;
    isGetJewelReward = true;
    PlayerDataManager* player = PlayerDataManager::Instance();
    for (const Ref<PuzzleRewardUI>& ref : puzzleRewardUIList) {
        PuzzleRewardUI* piece = ref.get();
        if (!piece || piece->GetRewardIndex() >= 0) continue;
        Image* picture = piece->GetImageReward();
        // The jewels are reported as coming from the piece's picture, or from the piece itself
        // when it has no picture.
        const Vector2 from =
            PopupManager::Instance()->GetViewportPos(picture ? picture->gameObject() : piece->gameObject());
        player->GainJewel(GameSetting::puzzleBunusJewel, EarnedBy::Puzzle_Open, from.x, from.y, 0);
    }
}

void PopupOpenPuzzle::GetPuzzleReward() {
    if (isGetPuzzleReward) return;
    isGetPuzzleReward = true;
    PlayerDataManager* player = PlayerDataManager::Instance();
    for (const Ref<PuzzleRewardUI>& ref : puzzleRewardUIList) {
        const PuzzleRewardUI* piece = ref.get();
        // One point per piece: two pieces of the same skin make two calls. The source is the one
        // given to SetData, while jewel pieces are booked as Puzzle_Open.
        if (piece && piece->GetRewardIndex() >= 0)
            player->GainCompleteTileUnlockPoint(piece->GetRewardIndex(), 1, earnedBy);
    }
}

void PopupOpenPuzzle::CaimReward() {
    // A second tap after the claim would close whatever popup the claim itself opened.
    if (isGetPuzzleReward) return;
    OnPopupClose();
}

void PopupOpenPuzzle::OnPopupClose() {
    // The base close runs before the payouts, so a popup opened by a payout comes after this one
    // has closed.
    Popup::OnPopupClose();
    // Whatever closes the popup (the claim, or a scene change closing every popup mid-opening), the
    // pieces shown are the player's: each kind is paid once.
    GetJewelReward();
    GetPuzzleReward();
}

void PopupOpenPuzzle::OnOpenAnimationEnd() {
    GetJewelReward();
}

void PopupOpenPuzzle::PlayOpenSound() {
    SoundManager::Instance()->PlaySFX("sfx_puzzle_open");
}

GameObject* PopupOpenPuzzle::Build(GameObject* parent) {
    PopupStyle::Frame frame =
        PopupStyle::BuildFrame(parent, "PopupOpenPuzzle", {660, 960}, "Popup_Open_Puzzle_Title", false);
    PopupOpenPuzzle* popup = frame.root->AddComponent<PopupOpenPuzzle>();
    // Skin pieces are paid only by the claim button, so no other way out may drop them.
    popup->useBackBlockClose = false;
    popup->canBackButtonClose = false;
    popup->puzzleRewardUITemplate = PieceTemplate();
    GameObject* panel = frame.panel->gameObject();
    Image* ring = PopupStyle::AddImage(panel, "Ring", "UI/puzzle_board");
    ring->transform()->Place({0.5f, 0.5f}, {600, 600}, {0, 20});
    // Holds nothing but pieces: SetData hands every child of the board back to the pool, so any
    // decoration belongs on the ring instead.
    GameObject* board = GameObject::Create("RewardBoard", ring->gameObject());
    board->transform()->Place({0.5f, 0.5f}, {0, 0});
    popup->rewardBoard = board->transform();
    Text* desc = PopupStyle::AddLocalizedText(panel, "Desc", "Popup_Open_Puzzle_Desc", 30,
                                              TextAnchor::MiddleCenter, PopupStyle::kLavender);
    desc->transform()->Place({0.5f, 0}, {580, 70}, {0, 150}, {0.5f, 0});
    popup->mainButton =
        PopupStyle::AddButton(panel, "ClaimButton", "UI/button_gold", "Popup_Open_Puzzle_Claim", {0, 36},
                              {300, 100}, [popup] { popup->CaimReward(); });
    return frame.root;
}
