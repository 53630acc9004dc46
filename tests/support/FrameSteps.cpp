/*
 * Advances the running game frame by frame for tests, holding after each frame until the simulated
 * ad network's thread has caught up.
 */
#include "tests/support/FrameSteps.h"

#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/services/AdEventThread.h"
#include "platform/services/SimulatedAdOverlay.h"

void WaitForAdNetwork() {
    const SimulatedAdOverlay* overlay = SimulatedAdOverlay::Existing();
    if (!overlay || !overlay->network()) return;
    EXPECT_TRUE(overlay->network()->WaitCaughtUp(5.0)) << "the ad network's thread did not catch up";
}

void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        Runtime::Get().Step();
        WaitForAdNetwork();
    }
}

bool RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        StepFrames(1);
    }
    // The last frame may have fulfilled the condition, so it is asked once more.
    return done();
}
