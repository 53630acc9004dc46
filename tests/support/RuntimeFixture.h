#pragma once
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "tests/support/FrameSteps.h"
#include "tests/support/ProcessReset.h"

// A headless runtime on the fixed 0.02 s clock with a seeded generator and a 720 x 1280 screen.
// Every test starts from a fresh process state and leaves an empty world behind.
class RuntimeFixture : public ::testing::Test {
protected:
    void SetUp() override { ResetProcessState(); }
    void TearDown() override { Runtime::Get().Shutdown(); }

    static void Frames(int n) { StepFrames(n); }
    static void Seconds(double s) { StepFrames(static_cast<int>(s / Runtime::Get().fixedFrameTime() + 0.5)); }
};
