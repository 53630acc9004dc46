/*
 * Lets frames pass until the run has ended, prints its result once, and when headless counts frame
 * time before asking to stop.
 */
#include "app/DirectRunWatch.h"

#include <cstdio>

#include "gameplay/GameLaunch.h"

bool DirectRunWatch::AfterFrame(float frameSeconds) {
    if (!GameLaunch::IsRunEnded()) return true;
    if (!printed_) {
        printed_ = true;
        std::printf("%s\n", GameLaunch::Result()->ToString().c_str());
        std::fflush(stdout);
    }
    if (!headless_) return true;
    // At the fixed step of 0.02 s, 1.2 s takes about 60 frames.
    shownFor_ += frameSeconds;
    return shownFor_ < kResultFadeSeconds;
}
