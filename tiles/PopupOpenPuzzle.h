#pragma once
#include <map>
#include <vector>

#include "data/GameDataTypes.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "ui/Popup.h"

class GameObject;
class PuzzleRewardUI;
class RectTransform;
struct ObjectTemplate;

// Opens granted puzzle pieces: lays them out in a ring, gives each to a puzzle skin that still needs
// one (or turns it into jewels), pays the jewel pieces once the popup is open and the skin pieces when
// the player claims them.
class PopupOpenPuzzle : public Popup {
public:
    // Distance of the pieces from the ring's centre.
    static constexpr float buttonRadious = 220.0f;

    EarnedBy earnedBy = EarnedBy::ETC;
    Ref<RectTransform> rewardBoard;
    const ObjectTemplate* puzzleRewardUITemplate = nullptr;
    std::vector<Ref<PuzzleRewardUI>> puzzleRewardUIList;
    std::map<int, int> getPuzzleList;
    bool isGetJewelReward = false;
    bool isGetPuzzleReward = false;

    void SetData(int puzzleCount, EarnedBy earnedBy);
    void GetJewelReward();
    void GetPuzzleReward();
    void CaimReward();

    void OnOpenAnimationEnd() override;
    // Closing pays what is not yet paid; the back key and the background tap cannot close it.
    void OnPopupClose() override;
    void PlayOpenSound() override;

    // Where piece i of count sits on the ring, in the board's local units.
    static Vector2 PiecePosition(int i, int count);
    static GameObject* Build(GameObject* parent);

private:
    // Each piece pops in after the one before it, so the ring is revealed piece by piece.
    void PlayRevealAnimation();
};
