#pragma once
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

// A headless runtime on the fixed 0.02 s clock with a seeded generator and a 720 x 1280 screen.
// Every test starts from an empty world and leaves one behind.
class RuntimeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Get().Shutdown();
        Runtime::Get().UseFixedClock(0.02);
        Time::SetFixedDeltaTime(0.02f);
        Random::InitState(1234);
        Screen::SetSize(720, 1280);
    }
    void TearDown() override { Runtime::Get().Shutdown(); }

    static void Frames(int n) { Runtime::Get().StepFor(n); }
    static void Seconds(double s) { Runtime::Get().StepSeconds(s); }
};
