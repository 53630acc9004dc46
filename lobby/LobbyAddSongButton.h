#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

class GameObject;
class NativeFileDialog;
class RectTransform;

// The song list's add control: picks a MIDI file or a chart with the desktop's file chooser and opens
// the import popup for it. Where the desktop has no chooser, a notice says to drop the file instead.
class LobbyAddSongButton : public Component {
public:
    // The strip at the bottom of the song list that holds the control.
    static constexpr float kStripHeight = 92;

    LobbyAddSongButton();
    ~LobbyAddSongButton() override;

    void OnClick();
    bool IsChoosing() const { return dialog_ != nullptr; }

    // Builds the control in the strip at the bottom of the list's area.
    static LobbyAddSongButton* Build(GameObject* list);

private:
    Sequence WaitForDialog();
    std::unique_ptr<NativeFileDialog> dialog_;
};
