#pragma once
#include <memory>

#include "platform/backend/Backend.h"

class SdlRenderer;

// An offscreen software surface with the same renderer as the window; no events.
class HeadlessBackend : public Backend {
public:
    // Sets SDL_VIDEODRIVER=offscreen and SDL_AUDIODRIVER=dummy when unset. Check ok() afterwards.
    explicit HeadlessBackend(const BackendOptions& options = {});
    ~HeadlessBackend() override;

    bool ok() const { return renderer_ != nullptr; }
    int width() const override;
    int height() const override;
    bool isHeadless() const override { return true; }
    bool PumpEvents() override;
    Renderer& renderer() override;
    void Present() override;
    // Changes the surface size (and Screen's); the contents are cleared. renderer() stays the same
    // object.
    bool Resize(ScreenSize size);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    SdlRenderer* renderer_ = nullptr;
};
