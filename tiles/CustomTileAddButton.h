#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class Text;
struct ObjectTemplate;

// The add-slot button after the last custom tile: shows the price and asks before spending it.
class CustomTileAddButton : public Component {
public:
    Ref<Text> textSlotPrice;

    void Start() override;
    void OnClickAdd();

    static const ObjectTemplate* Template();
};
