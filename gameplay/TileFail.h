#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Sequence.h"

// The marker put where a wrong press landed: it blinks four times and ends invisible.
class TileFail : public Component {
public:
    void Start() override;

    Color originColor;
    // The marker's colour as drawn now.
    Color color{1, 0.2f, 0.2f, 1};

private:
    Sequence Blink();
};
