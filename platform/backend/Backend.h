#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/gfx/Renderer.h"

struct ScreenSize {
    int width = 720;
    int height = 1280;
    constexpr bool operator==(const ScreenSize&) const = default;
};

struct BackendOptions {
    ScreenSize size;  // window or offscreen surface size in pixels
    std::string title = "Keyfall";
    bool fullscreen = false;
    // Folder for F12 screenshots (desktop); empty uses the user data folder.
    std::string screenshotFolder;
    // Called with the file written by an F12 screenshot (or empty when saving failed).
    std::function<void(const std::string& path)> onScreenshot;
    // Called when the window is minimised or the app goes to the background (true) and when it
    // comes back (false); the runtime's pause notification.
    std::function<void(bool paused)> onPause;
    // Called when the window loses (false) or regains (true) the keyboard focus.
    std::function<void(bool focused)> onFocus;
    // Headless: draw every frame, even those nobody reads (draw benchmarks). Otherwise a headless
    // frame is drawn only when it is read (screenshots, captures, tests reading pixels).
    bool drawEveryFrame = false;
    // Window: present in step with the display's refresh (when the renderer can).
    bool vsync = false;
};

// The program's window (or offscreen surface), its events and its renderer.
// Per frame the main loop calls BeginFrame, runs the game (update, draw, end-of-frame work that may
// read the screen back), then EndFrame:
//     while (backend->BeginFrame(Color::black())) { runtime.Frame(); backend->EndFrame(); }
class Backend {
public:
    virtual ~Backend() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual bool isHeadless() const = 0;

    // Feeds pending window events into Input and Screen; true when the user asked to quit.
    virtual bool PumpEvents() = 0;
    virtual Renderer& renderer() = 0;
    // Shows the finished frame.
    virtual void Present() = 0;

    // Text input for input fields: typed text reaches Input::TypeText while started.
    virtual void StartTextInput() {}
    virtual void StopTextInput() {}
    virtual bool isTextInputActive() const { return false; }
    virtual void SetFullscreen(bool fullscreen) {}
    virtual bool isFullscreen() const { return false; }
    void ToggleFullscreen() { SetFullscreen(!isFullscreen()); }
    // Whether presenting waits for the display's refresh (then the loop need not sleep).
    virtual bool vsyncActive() const { return false; }
    // Waits up to `seconds` for the next frame, returning at once when a press (key, touch, mouse
    // button) arrives, so that the frame that handles it starts without waiting out the interval.
    virtual void WaitForInput(double seconds);

    // PumpEvents then the renderer's BeginFrame; false when the user asked to quit.
    bool BeginFrame(Color clear);
    // The renderer's EndFrame, then Present.
    void EndFrame();
    bool quitRequested() const { return quit_; }

    // Whether the software renderer (headless, or a window without a GPU) draws the game at `size`.
    // Its geometry overflows once the interface is scaled past 2.5 times the 720 x 1280 reference
    // (then it crashes), so the size must stay within 1800 pixels wide or 3200 high.
    static constexpr float MaxSoftwareScale = 2.5f;
    static bool SoftwareCanDraw(ScreenSize size);

    // "720x1280" (or "720X1280") into a size; none for anything else or sizes outside 1..16384.
    static std::optional<ScreenSize> ParseSize(const std::string& text);
    // Finds "--size WxH" or "--size=WxH" in the arguments; none when absent or malformed.
    static std::optional<ScreenSize> SizeFromArgs(const std::vector<std::string>& args);

    // The desktop window, or the offscreen backend when headless; none when SDL cannot start.
    static std::unique_ptr<Backend> Create(bool headless, const BackendOptions& options = {});

protected:
    // Work a backend does between drawing and presenting (screenshots).
    virtual void BeforePresent() {}
    bool quit_ = false;
};
