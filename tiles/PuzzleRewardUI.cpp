/*
 * Shows one piece of the puzzle ring as either a skin or a jewel bonus, with the sign of a single
 * index deciding which. Build creates the disc, picture, puzzle mark and amount label once and
 * links them to the component. SetData then fills them and sets each property for both cases, so
 * the same piece can be given another index later.
 */
#include "tiles/PuzzleRewardUI.h"

#include <string>

#include "data/GameSetting.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/PlayerDataManager.h"
#include "ui/PopupStyle.h"
#include "ui/SpriteLink.h"
#include "ui/UIManager.h"

namespace {
// The skins are 16 x 24 pixel art; five times over they read as a piece of the ring.
constexpr float kSkinScale = 5;
}  // namespace

void PuzzleRewardUI::SetData(int puzzleRewardIndex) {
    rewardIndex = puzzleRewardIndex;
    Image* picture = imageReward.get();
    Text* amount = textAmount.get();
    // Any negative index means jewels, not just the default of -1; zero is a valid skin.
    const bool jewel = rewardIndex < 0;
    if (Image* mark = imagePuzzleIcon.get()) mark->gameObject()->SetActive(!jewel);
    if (picture) {
        if (jewel) {
            const SpriteLink* link = UIManager::Instance()->UISprite.get();
            picture->sprite = link ? link->GetRewardSprite(RewardType::Jewel) : nullptr;
        } else {
            picture->sprite =
                PlayerDataManager::Instance()->GetTileSprite(SelectTileType::Completed, rewardIndex);
        }
        // Without a sprite the image is switched off, so a missing picture leaves only the disc
        // instead of a blank rectangle.
        picture->SetEnabled(picture->sprite != nullptr);
        picture->SetNativeSize();
        // A 16 x 24 skin at native size times 5 covers 80 x 120, the size Build gives the picture.
        // Jewel art keeps its own size, and writing 1 also undoes the scale left by an earlier
        // skin.
        const float scale = jewel ? 1 : kSkinScale;
        picture->transform()->localScale = {scale, scale, 1};
    }
    // Skins get an empty text so that an amount from an earlier jewel does not linger.
    if (amount) amount->text = jewel ? "x" + std::to_string(GameSetting::puzzleBunusJewel) : std::string();
}

GameObject* PuzzleRewardUI::Build(GameObject* parent) {
    GameObject* root = GameObject::Create("PuzzleRewardUI", parent);
    root->transform()->Place({0.5f, 0.5f}, {150, 150});
    PuzzleRewardUI* piece = root->AddComponent<PuzzleRewardUI>();
    // A soft disc behind every piece so skins and jewels sit on the same footing in the ring.
    Image* glow = PopupStyle::AddImage(root, "Glow", "UI/glow", Color(1.0f, 0.78f, 0.35f, 0.55f));
    glow->transform()->Place({0.5f, 0.5f}, {190, 190});
    Image* picture = PopupStyle::AddImage(root, "ImageReward", "");
    picture->transform()->Place({0.5f, 0.5f}, {80, 120});
    piece->imageReward = picture;
    Image* mark = PopupStyle::AddImage(root, "ImagePuzzleIcon", "UI/reward_puzzle");
    mark->transform()->Place({1, 0}, {56, 56}, {-4, 4}, {1, 0});
    piece->imagePuzzleIcon = mark;
    Text* amount =
        PopupStyle::AddText(root, "TextAmount", 34, TextAnchor::MiddleCenter, PopupStyle::kLavender);
    // The label is centred 30 below the piece's lower edge, so it hangs outside the 150 x 150
    // square and its neighbours need room for it.
    amount->transform()->Place({0.5f, 0}, {150, 44}, {0, -30}, {0.5f, 0.5f});
    piece->textAmount = amount;
    return root;
}
