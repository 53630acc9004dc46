#include "gameplay/TileFail.h"

void TileFail::Start() {
    originColor = color;
    StartSequence(Blink());
}

Sequence TileFail::Blink() {
    const Color off{1, 1, 1, 0};
    for (int i = 0; i < 4; ++i) {
        co_await WaitSeconds{0.2f};
        color = originColor;
        co_await WaitSeconds{0.2f};
        color = off;
    }
}
