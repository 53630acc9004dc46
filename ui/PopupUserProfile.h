#pragma once
#include "platform/core/Object.h"
#include "ui/Popup.h"

class GameObject;
class Text;

// Shows the device's identifier (for support requests) with a control that copies it.
class PopupUserProfile : public Popup {
public:
    Ref<Text> textDeviceID;

    void Start() override;
    // Copies the identifier to the clipboard, then confirms with a notice on top.
    void CopyToClipBoard();

    static GameObject* Build(GameObject* parent);
};
