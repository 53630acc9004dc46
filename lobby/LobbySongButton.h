#pragma once
#include <string>

#include "data/GameDataTypes.h"
#include "lobby/DynamicScrollItem.h"
#include "platform/core/Object.h"

class Animator;
class Button;
class GameObject;
class Image;
class LockInfoUI;
class SongData;
class Text;
class TierUI;
class Toggle;

// One song as a button: name and composer, tag, best tier, favourite toggle, play, preview listen and
// stop, and while the song is locked the lock panel that unlocks it. Serves the lobby's song list and,
// on its own, the result popup's recommended song.
class LobbySongButton : public DynamicScrollItem<SongData*> {
public:
    // Owned by the song table (GameDataManager).
    SongData* songData = nullptr;
    LobbySonButtonPlacement placement = LobbySonButtonPlacement::ETC;

    Ref<Image> imageTag;
    Ref<Text> textSongName;
    Ref<Text> textComposer;
    Ref<Toggle> toogleFavorite;
    Ref<TierUI> tierUI;
    Ref<LockInfoUI> lockInfoUI;
    Ref<Animator> anim;
    Ref<Button> playButton;
    Ref<Button> listenButton;
    Ref<Button> stopButton;
    Ref<Image> playingGlow;
    // Shown on the player's own songs only.
    Ref<Button> removeButton;

    void SetData(SongData* newData, int newIndex, DynamicScroll<SongData*>* parent) override;
    void Refresh() override;
    void SetFavorite(bool isFavorite);
    void OnClickPlayButton();
    void OnClickSongListen();
    void OnClickSongStop();
    // A tap on the row away from its controls: starts this song's preview, or stops it while it plays.
    void OnClickSongRow();
    // The lock panel's control: spends the jewels at once (the notice says when they are too few) or
    // starts a rewarded advert for one unlock point.
    void UnlockSong();
    // What a rewarded advert for this song pays: one unlock point.
    void OnUnlockAdRewarded();
    // Asks, then removes this player's song with its records and shows the list without it.
    void OnClickRemove();
    // Whether this song's preview is the one playing; never loads a chart to find out.
    bool IsPreviewPlaying() const;

    void Update() override;

    // Where a button sits: by its list's tab, or without a list the result popup's recommendation
    // when that popup is on top.
    static LobbySonButtonPlacement ResolvePlacement(const DynamicScroll<SongData*>* list,
                                                    bool resultPopupOnTop);
    // Splits a song info text at every "-": the first piece is the composer and the second the name,
    // both trimmed. A text without "-" is all name.
    static void SplitSongInfo(const std::string& info, std::string& composer, std::string& name);

private:
    void AddUnlockPoint(int amount);
    void ShowPlaying(bool playing);
};
