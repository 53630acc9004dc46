#include "platform/backend/HeadlessBackend.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/core/Screen.h"
#include "platform/gfx/SdlRenderer.h"

namespace {
// Never touch a display or a sound card, whatever the environment says later.
void UseOffscreenDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
}
}  // namespace

struct HeadlessBackend::Impl {
    SDL_Surface* surface = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    bool events = false;

    // Keeps the current surface when the new one cannot be made.
    bool Make(ScreenSize size) {
        // The textures' own format, so SDL's same-format copy loops apply; read-backs still come out
        // opaque (the renderer sets their alpha to 255).
        SDL_Surface* fresh =
            SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!fresh) return false;
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(fresh);
        if (!sdl) {
            SDL_FreeSurface(fresh);
            return false;
        }
        if (renderer)
            renderer->ReplaceTarget(sdl);
        else
            renderer = std::make_unique<SdlRenderer>(sdl);
        renderer->SetScreenSurface(fresh);
        if (surface) SDL_FreeSurface(surface);
        surface = fresh;
        return true;
    }
    ~Impl() {
        renderer.reset();
        if (surface) SDL_FreeSurface(surface);
        if (events) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
};

HeadlessBackend::HeadlessBackend(const BackendOptions& options) : impl_(std::make_unique<Impl>()) {
    UseOffscreenDrivers();
    // Events only: an interrupt (Ctrl+C) arrives as a quit request, so the program can save and end.
    impl_->events = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    if (impl_->Make(options.size)) {
        renderer_ = impl_->renderer.get();
        renderer_->SetDrawOnDemand(!options.drawEveryFrame);
        Renderer::SetCurrent(renderer_);
        Screen::SetSize(options.size.width, options.size.height);
    }
}

HeadlessBackend::~HeadlessBackend() = default;

int HeadlessBackend::width() const {
    return impl_->surface ? impl_->surface->w : 0;
}
int HeadlessBackend::height() const {
    return impl_->surface ? impl_->surface->h : 0;
}

bool HeadlessBackend::PumpEvents() {
    if (!impl_->events) return quit_;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (e.type == SDL_QUIT) quit_ = true;
    return quit_;
}

Renderer& HeadlessBackend::renderer() {
    return *renderer_;
}

void HeadlessBackend::Present() {
    SDL_RenderPresent(renderer_->sdl());
}

bool HeadlessBackend::Resize(ScreenSize size) {
    if (size.width < 1 || size.height < 1) return false;
    if (!impl_->Make(size)) return false;
    Screen::SetSize(size.width, size.height);
    return true;
}
