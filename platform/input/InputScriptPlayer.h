#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "platform/input/InputScript.h"

// Plays an input script into Input, between frames, exactly as a backend feeds a player's fingers
// and keys: the primary pointer is finger 0, a tap or key is released on the following frame.
class InputScriptPlayer {
public:
    // `saveScreenshot` saves the frame that has just been drawn; false when it could not.
    InputScriptPlayer(InputScript script, std::function<bool(const std::string& file)> saveScreenshot);

    // Called after each frame has been drawn with that frame's length; feeds what the next frame
    // reads. False when the script says quit.
    bool AfterFrame(double frameSeconds);
    bool finished() const;

private:
    InputScript script_;
    std::function<bool(const std::string&)> saveScreenshot_;
    size_t next_ = 0;
    double waitLeft_ = 0;
    bool pointerToRelease_ = false;
    Vector2 releaseAt_;
    KeyCode keyToRelease_ = KeyCode::None;
};
