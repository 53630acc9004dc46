#pragma once
#include "platform/core/MonoSingleton.h"
#include "platform/core/Object.h"
#include "platform/ui/EventHandlers.h"

class Image;
class Popup;

// The dimming panel beneath the top popup. It takes the top popup's colour, and a tap on it asks the
// manager to close that popup.
class BackBlocking : public MonoSingleton<BackBlocking>, public IPointerClickHandler {
public:
    Ref<Image> image;

    void Awake() override;
    void SetBackBlock(const Popup& popup);
    void OnClickBackBlock();
    void OnPointerClick(PointerEventData& eventData) override;
};
