#pragma once

// Follows a run started from the command line (--song) to its end: prints the result line once the
// result is settled. Headless the program then ends, once the result popup has faded in, so a final
// --screenshot shows it; in a window the player stays on the result (retry, double jewels, the lobby)
// for as long as they like.
class DirectRunWatch {
public:
    explicit DirectRunWatch(bool headless) : headless_(headless) {}

    // Called after every frame; false when the program should end.
    bool AfterFrame(float frameSeconds);

    static constexpr float kResultFadeSeconds = 1.2f;

private:
    bool headless_;
    bool printed_ = false;
    float shownFor_ = 0;
};
