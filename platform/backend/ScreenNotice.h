#pragma once
#include <memory>
#include <string>

class Renderer;
class Texture2D;

// A short line over the window's top edge that the game itself does not draw (the F12 screenshot's
// "saved to ..."): shown for a few seconds, then faded out. Drawn after the frame is captured, so it
// never appears in the screenshot it reports.
class ScreenNotice {
public:
    static constexpr double kSeconds = 2.5;
    static constexpr double kFadeSeconds = 0.4;

    void Show(const std::string& text, double now);
    // The notice's opacity at `now`: 1 while it shows, falling to 0 as it fades.
    float Opacity(double now) const;
    const std::string& text() const { return text_; }
    void Draw(Renderer& renderer, double now);

private:
    std::string text_;
    double shownAt_ = -1;
    std::shared_ptr<Texture2D> rendered_;
    int renderedSize_ = 0;
};
