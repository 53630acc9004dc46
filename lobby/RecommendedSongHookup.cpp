#include "lobby/RecommendedSongHookup.h"

#include "gameplay/PopupGameResult.h"
#include "lobby/LobbySongButton.h"
#include "lobby/LobbySongButtonLayout.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

void InstallRecommendedSongHookup() {
    // Once, however often start-up runs: a second listener would fill the slot twice.
    static int listener = 0;
    PopupGameResult::showRecommendedSong.RemoveListener(listener);
    listener = PopupGameResult::showRecommendedSong.AddListener([](GameObject* parent, SongData* song) {
        LobbySongButton* button = parent->GetComponentInChildren<LobbySongButton>(true);
        if (!button) {
            button = BuildLobbySongButton(parent);
            button->transform()->StretchToParent();
        }
        // No list: the button reports itself as the result popup's recommendation.
        button->SetData(song, -1, nullptr);
    });
}
