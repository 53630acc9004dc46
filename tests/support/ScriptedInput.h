#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/input/InputScriptPlayer.h"

// Plays an input script to its end (or quit), one frame per step as the program's loop runs it, with
// `afterFrame` run after every frame for the loop's own per-frame work. A bad script, or one that does
// not end within maxFrames, fails the test.
inline void PlayInputScript(const std::string& text, int maxFrames,
                            const std::function<void()>& afterFrame = {}) {
    std::string error;
    auto script = InputScript::Parse(text, error);
    ASSERT_TRUE(script) << error;
    InputScriptPlayer player(std::move(*script), {});
    for (int i = 0; i < maxFrames; ++i) {
        if (!player.AfterFrame(0.02) || player.finished()) return;
        Runtime::Get().StepFor(1);
        if (afterFrame) afterFrame();
    }
    FAIL() << "the script did not end";
}
