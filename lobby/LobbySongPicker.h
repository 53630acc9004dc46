#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class LobbySongPickerRow;
class RectTransform;
class ScrollRect;
class Text;
struct LobbySceneView;

// The lobby's song picker: a vertical scroll list with one row per song of the song table, in table
// order, ending with a coming-soon line. A level-up redraws the rows (locks may open); on a return
// from a game the list opens on the song just played.
class LobbySongPicker : public Component {
public:
    static constexpr float kRowHeight = 150;
    static constexpr float kRowSpacing = 16;
    static constexpr float kPadding = 16;
    static constexpr float kFooterHeight = 96;

    Ref<ScrollRect> scroll;
    Ref<RectTransform> content;
    Ref<Text> textComingSoon;
    std::vector<Ref<LobbySongPickerRow>> rows;

    // Builds a row for every song (rows made earlier are reused) and lays the content out.
    void SetSongList();
    void RefreshAllRows();
    // Scrolls so that the song's row is centred in the view, as far as the list allows.
    void CenterOnSong(int id);
    // The row showing that song, or none.
    LobbySongPickerRow* RowFor(int id) const;

    void Start() override;
    void OnDestroy() override;

private:
    bool subscribed_ = false;
};

// Fills the lobby's song list area with the picker.
LobbySongPicker* BuildLobbySongPicker(RectTransform* songListArea);

// Fills the lobby view: the song picker in its list area and the level and jewel readouts in its top bar.
void BuildLobbyContent(const LobbySceneView& view);
