#pragma once
#include <memory>
#include <string>

#include "gameplay/GameRunResult.h"
#include "platform/core/MulticastEvent.h"
#include "platform/core/Object.h"
#include "ui/Popup.h"

class Button;
class CanvasGroup;
class GameManager_Normal;
class GameObject;
class Image;
class SongData;
class Sprite;
class Text;
class TierUI;
class Toggle;

// The end of a run: song name, score with the best mark, the tier in stars, the jewels and experience
// earned (credited when the data is set, with the jewels flying in), the favourite toggle, a
// recommended next song, and the three ways on: double jewels for an advert (once), retry, lobby.
class PopupGameResult : public Popup {
public:
    // Raised to show a recommended song under `parent` as a playable song button. The lobby listens
    // from start-up (the song button lives there); with no listener the recommendation is left out.
    static inline MulticastEvent<GameObject*, SongData*> showRecommendedSong;

    Ref<CanvasGroup> canvas;
    Ref<Text> textScore;
    Ref<Text> textSongName;
    Ref<Text> textGainJewelCount;
    Ref<Text> textGainExpCount;
    Ref<GameObject> bestTag;
    Ref<TierUI> tierUI;
    Ref<Toggle> favoriteToggle;
    Ref<Button> bonusJewelButton;
    Ref<Image> ImagebonusJewelButton;
    // The bonus button's caption: the offer, or that a run without jewels has nothing to double.
    Ref<Text> textBonusJewelButton;
    // Where the recommended song's button is placed.
    Ref<GameObject> lobbySongButton;
    Ref<GameObject> resultJewelStartObject;
    Ref<GameObject> bonusJewelStartObject;
    std::shared_ptr<Sprite> spriteAdButtonEnabled;
    std::shared_ptr<Sprite> spriteAdButtonDisabled;

    // Settles the ended run (rewards are credited here, once) and shows it.
    void SetData();
    void GetBonusJewelByAds();
    void SetFavoriteCurrentSong(bool isOn);
    void RetryGame();
    void GoToLobby();

    Tweener OpenAnimation() override;
    // Back from the result is the way home, as the Home button; the popup itself never just closes.
    void OnBackKey() override;
    void SetUILayer() override;
    void PlayOpenSound() override;

    // The run this popup shows, as settled by SetData.
    const GameRunResult& Result() const { return result_; }
    bool IsBonusTaken() const { return bonusTaken_; }

    // The song name of a song info text: its second "-" piece, trimmed (a text without "-" is all name).
    static std::string SongNameOf(const std::string& songInfo);
    // The open sound for a run's speed-up count.
    static const char* OpenSoundFor(int speedUpCount);

    static GameObject* Build(GameObject* parent);

private:
    void SetAdRewardButton(bool isInteractable);
    void OnBonusRewarded(int jewels);
    static GameManager_Normal* Manager();

    GameRunResult result_;
    bool bonusTaken_ = false;
    // Numbers the settled results, so a bonus paid late for an earlier result credits nothing.
    int resultSerial_ = 0;
};
