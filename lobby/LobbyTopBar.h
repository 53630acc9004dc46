#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class RectTransform;

// The lobby's top bar holds the shared level and jewel displays: they live on layers of their own
// (so popups can raise them), and this keeps them pinned over the bar's two slots as the layout moves.
class LobbyTopBar : public Component {
public:
    Ref<RectTransform> levelSlot;
    Ref<RectTransform> jewelSlot;

    void Start() override { PinDisplays(); }
    void LateUpdate() override { PinDisplays(); }

    // Moves the level plate over the level slot (taking its size) and the jewel plate to the right
    // end of the jewel slot.
    void PinDisplays() const;
};

// Puts the top bar's component on the level slot.
LobbyTopBar* BuildLobbyTopBar(RectTransform* levelSlot, RectTransform* jewelSlot);
