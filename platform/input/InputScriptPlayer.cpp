/*
 * Plays a parsed script by pushing its steps into Input, a little on each AfterFrame call. A call
 * first settles what an earlier step left open, a release or a wait, and only then takes new
 * steps, running on until one needs a frame of its own. AfterFrame returns false for a quit step
 * and true otherwise, even when the steps have run out; finished() tells that case apart.
 */
#include "platform/input/InputScriptPlayer.h"

#include <cstdio>

InputScriptPlayer::InputScriptPlayer(InputScript script,
                                     std::function<bool(const std::string&)> saveScreenshot)
    : script_(std::move(script)), saveScreenshot_(std::move(saveScreenshot)) {}

// The last step may be taken while its release or wait is still open, so the step index alone is
// not enough.
bool InputScriptPlayer::finished() const {
    return next_ >= script_.steps.size() && waitLeft_ <= 0 && !pointerToRelease_ &&
           keyToRelease_ == KeyCode::None;
}

bool InputScriptPlayer::AfterFrame(double frameSeconds) {
    using Kind = InputScript::Step::Kind;
    // A release takes a frame of its own, so the game sees the press and the release apart.
    if (pointerToRelease_) {
        // A tap therefore spans two calls, down then up, and the next step starts on the third.
        pointerToRelease_ = false;
        Input::PointerUp(0, releaseAt_);
        return true;
    }
    if (keyToRelease_ != KeyCode::None) {
        Input::KeyUp(keyToRelease_);
        keyToRelease_ = KeyCode::None;
        return true;
    }
    if (waitLeft_ > 0) {
        waitLeft_ -= frameSeconds;
        // Frame lengths do not add up exactly; a wait ends within a microsecond of its time.
        if (waitLeft_ > 1e-6) return true;
        // Falls through to the next step in the same call: with frames of 0.05, a wait of 0.1 set
        // in one call ends in the second call after it.
        waitLeft_ = 0;
    }
    while (next_ < script_.steps.size()) {
        const InputScript::Step& step = script_.steps[next_++];
        switch (step.kind) {
            case Kind::Wait:
                waitLeft_ = step.seconds;
                // A wait of zero costs no frame.
                if (waitLeft_ > 0) return true;
                break;
            case Kind::Tap:
                // Kept for the release, so both ends of the tap land on the same pixel even if the
                // screen size changes between them.
                releaseAt_ = InputScript::CanvasToScreen(step.point);
                Input::PointerDown(0, releaseAt_);
                pointerToRelease_ = true;
                return true;
            case Kind::Press:
                Input::PointerDown(0, InputScript::CanvasToScreen(step.point));
                return true;
            case Kind::Move:
                Input::PointerMove(0, InputScript::CanvasToScreen(step.point));
                return true;
            case Kind::Release:
                Input::PointerUp(0, InputScript::CanvasToScreen(step.point));
                return true;
            case Kind::Wheel:
                // Hover is pushed first, so the pointer is over the point by the time the scroll
                // applies.
                Input::Hover(InputScript::CanvasToScreen(step.point));
                Input::Scroll(static_cast<float>(step.seconds));
                return true;
            case Kind::Key:
                Input::KeyDown(step.key);
                keyToRelease_ = step.key;
                return true;
            case Kind::Type:
                Input::TypeText(step.text);
                return true;
            case Kind::Drop:
                Input::DropFile(step.file);
                return true;
            case Kind::Screenshot:
                // Saving takes no frame, so the following step runs in the same call. A failure is
                // only reported and the script goes on; without a callback the step does nothing.
                if (saveScreenshot_ && !saveScreenshot_(step.file))
                    std::fprintf(stderr, "keyfall: script line %d: could not save %s\n", step.line,
                                 step.file.c_str());
                break;
            case Kind::Quit:
                return false;
        }
    }
    return true;
}
