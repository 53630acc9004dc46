#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class Button;
class Image;

// The lobby's picture of the selected tile; it follows every change of the selection.
class SelectedTileIcon : public Component {
public:
    Ref<Image> imageTile;

    void Refresh();

    // Puts the icon on the lobby's tile button in place of the button's generic icon.
    static SelectedTileIcon* Create(Button* tileSelectButton);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool subscribed_ = false;
};
