#pragma once
#include <functional>

// Frame stepping for tests. The simulated ad network reports from its own thread; after every frame
// these wait until that thread has run the work the frame released, so what a test sees after N
// frames does not depend on how the threads were scheduled.

// Waits for the running world's simulated ad network, if there is one (a test failure after 5 s).
void WaitForAdNetwork();
// Steps `frames` frames, one at a time, waiting for the ad network after each.
void StepFrames(int frames);
// Steps frames as StepFrames does until `done` holds; false when `maxFrames` passed first. `done` is
// also asked before the first frame, so a condition that already holds costs no frame.
bool RunUntil(const std::function<bool()>& done, int maxFrames);
