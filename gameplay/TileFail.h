#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Sequence.h"

class Image;

// The marker put where a wrong press landed: it blinks four times and ends invisible.
class TileFail : public Component {
public:
    void Start() override;

    Image* tileImage = nullptr;
    Color originColor;

private:
    Sequence Blink();
};
