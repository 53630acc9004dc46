/*
 * Turns a press into a timed hold that pays points for its length. OnPointerDown starts the notes
 * and the Touching sequence and marks the tile cleared at once; Touching then raises the fill each
 * frame until isTouching drops or the full time has passed. OnPointerUp only stops the notes and
 * lowers that flag, so the score, the label and the fade come at the end of Touching.
 */
#include "gameplay/TileLong.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/SongPlayManager.h"
#include "gameplay/GameBoard.h"
#include "gameplay/GameManager.h"
#include "gameplay/TileSkin.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
// The size minus sizeDelta is the height that comes from the anchors. Taking it off makes the
// final height right for stretched anchors too: over a parent 400 high, a fill of 250 needs a
// sizeDelta of -150.
void SetFillHeight(RectTransform* fill, float height) {
    if (!fill) return;
    fill->sizeDelta.y = height - (fill->size().y - fill->sizeDelta.y);
}
}  // namespace

void TileLong::Init() {
    Tile::Init();
    SetGroupAlpha(1);
    if (textScore) {
        textScore->text.clear();
        textScore->gameObject()->SetActive(false);
    }
    SetFillHeight(touchImage, 0);
    const Color longColor = TileSkin::LongTileColor();
    if (tileImage) tileImage->color = longColor;
    if (Image* fill = touchImage ? touchImage->GetComponent<Image>() : nullptr) fill->color = longColor;
    isTouching = false;
    pressedCount_ = 0;
    if (anim) {
        anim->SetBool("Glow", false);
        anim->Play("Idle");
    }
}

bool TileLong::IsGlowing() const {
    return anim && anim->GetBool("Glow");
}

void TileLong::OnPointerDown(PointerEventData& eventData) {
    // Fingers past the fourth are not recorded, so OnPointerUp ignores them when they lift.
    if (pressedCount_ < kMaxFingers) pressedFingers_[pressedCount_++] = eventData.pointerId;
    GameManager* manager = GameManager::Current();
    GameBoard* board = GameBoard::Current();
    if (isClearTile || !manager || !manager->isPlaying || !board || !board->IsCurrentTile(this)) return;
    playChordSequence = SongPlayManager::Instance()->PlayChord_InGame(noteList);
    StartSequence(Touching());
    isClearTile = true;
    pressTime = eventData.pressTime;
    manager->ClearTile(this);
}

void TileLong::OnPointerUp(PointerEventData& eventData) {
    int* end = pressedFingers_ + pressedCount_;
    int* found = std::find(pressedFingers_, end, eventData.pointerId);
    if (found == end) return;
    *found = *(end - 1);
    // The last entry has filled the gap, since the order of the fingers does not matter.
    --pressedCount_;
    if (SongPlayManager* player = SongPlayManager::InstanceIfExists()) player->StopChord(playChordSequence);
    isTouching = false;
}

Sequence TileLong::Touching() {
    GameBoard* board = GameBoard::Current();
    isTouching = true;
    if (anim) anim->SetBool("Glow", true);
    const float fullHeight = GetTileHeight();
    float fillHeight = board->GetTileHeight() * 0.5f;
    SetFillHeight(touchImage, fillHeight);
    float passed = 0;
    const float total = static_cast<float>(length - 1) * 0.25f + 0.125f;
    // Read once: a speed-up during the hold does not change how fast the hold is counted.
    const float speed = board->currentBPM / 120.0f;
    while (isTouching && passed <= total) {
        // MoveTowards stops at its target, so the fill cannot rise past the tile's height.
        fillHeight = Mathf::MoveTowards(fillHeight, fullHeight, board->GetBoardSpeed());
        SetFillHeight(touchImage, fillHeight);
        // At 120 BPM this counts plain seconds; at 240 it runs twice as fast.
        passed += Time::deltaTime() * speed;
        co_await NextFrame{};
    }
    isTouching = false;
    if (anim) anim->SetBool("Glow", false);
    // Each full quarter held adds a point to the first one: letting go at 0.3 gives 2, while a
    // full hold of length 4 ends just past 0.875 and gives 4. The extra 0.125 in the total keeps
    // that end away from a rounding edge.
    resultScore = static_cast<int>(std::trunc(passed * 4)) + 1;
    if (GameManager* manager = GameManager::Current()) manager->AddAdditionalScore(resultScore);
    if (textScore) {
        textScore->gameObject()->SetActive(true);
        textScore->text = "+" + std::to_string(resultScore);
    }
    SetGroupAlpha(0.3f);
}
