#pragma once
#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Tween.h"

class Button;
class GameObject;
class Image;
class SongData;
class Text;

// One song in the lobby's song picker: name and composer, difficulty stars, tag, best score, and a
// play button while the song is unlocked or a lock panel saying what opens it. A tap on the row
// starts or stops the song's preview.
class LobbySongPickerRow : public Component {
public:
    // Owned by the song table (GameDataManager).
    SongData* songData = nullptr;

    Ref<Image> plate;
    Ref<Image> playingGlow;
    Ref<Image> art;
    Ref<Image> artIcon;
    Ref<Image> imageTag;
    Ref<Text> textSongName;
    Ref<Text> textComposer;
    std::array<Ref<Image>, 3> difficultyStars;
    Ref<Text> textBest;
    Ref<Button> rowButton;
    Ref<Button> playButton;
    Ref<GameObject> lockPanel;
    Ref<Image> imageLock;
    Ref<Text> textLock;

    void SetData(SongData* data);
    // Redraws everything from the song and the player's records.
    void Refresh();
    // Starts the game with this song (unlocked songs only).
    void OnClickPlayButton();
    // Starts this song's preview, or stops it when it is the one playing.
    void OnClickSongListen();
    // Whether this song's preview is the one playing; never loads a chart to find out.
    bool IsPreviewPlaying() const;
    bool showsPlaying() const { return showsPlaying_; }

    void Update() override;
    void OnDestroy() override;

    // Splits a song info text "composer - name" at every "-": the first piece is the composer and the
    // second the name, both trimmed. A text without "-" is all name.
    static void SplitSongInfo(const std::string& info, std::string& composer, std::string& name);

private:
    void ShowPlaying(bool playing);

    bool showsPlaying_ = false;
    Tweener pulse_;
};

// The row template: a row object with its widgets under `parent`, not yet showing a song.
LobbySongPickerRow* BuildLobbySongPickerRow(GameObject* parent);
