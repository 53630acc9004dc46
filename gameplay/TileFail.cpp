/*
 * Remembers the image's starting colour, then switches between it and transparent white every 0.2
 * seconds, for about 1.6 seconds.
 */
#include "gameplay/TileFail.h"

#include "platform/ui/Image.h"

void TileFail::Start() {
    // Blink uses the image without checking it, so it must not start without one.
    if (!tileImage) return;
    originColor = tileImage->color;
    StartSequence(Blink());
}

Sequence TileFail::Blink() {
    const Color off{1, 1, 1, 0};
    for (int i = 0; i < 4; ++i) {
        co_await WaitSeconds{0.2f};
        tileImage->color = originColor;
        co_await WaitSeconds{0.2f};
        tileImage->color = off;
    }
}
