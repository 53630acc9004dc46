#pragma once
#include <memory>

#include "platform/backend/Backend.h"
#include "platform/input/Input.h"

class SdlRenderer;

// A resizable SDL window. The mouse is finger 0, touch-screen fingers are 1 and up; F3 shows frames
// per second and frame time, F11 toggles full screen and F12 saves a screenshot PNG.
class DesktopBackend : public Backend {
public:
    explicit DesktopBackend(const BackendOptions& options = {});
    ~DesktopBackend() override;

    bool ok() const { return renderer_ != nullptr; }
    int width() const override;
    int height() const override;
    bool isHeadless() const override { return false; }
    bool PumpEvents() override;
    Renderer& renderer() override;
    void Present() override;
    void StartTextInput() override;
    void StopTextInput() override;
    bool isTextInputActive() const override;
    void SetFullscreen(bool fullscreen) override;
    bool isFullscreen() const override;
    bool vsyncActive() const override;
    void WaitForInput(double seconds) override;
    // Queues a printable key's press or release as the system delivers it; callable from any
    // thread (benchmarks measuring the way from an input event to its sound).
    static void PostKey(KeyCode key, bool down);

protected:
    void BeforePresent() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    SdlRenderer* renderer_ = nullptr;
};
