#include "platform/backend/DesktopBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include "platform/backend/FrameStats.h"
#include "platform/backend/PointerMapper.h"
#include "platform/backend/ScreenNotice.h"
#include "platform/backend/SdlKeyMap.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/gfx/PngCodec.h"
#include "platform/gfx/SdlRenderer.h"
#include "platform/input/Input.h"
#include "platform/storage/Resources.h"

namespace {
// Input's numbering of the mouse buttons that are not the primary pointer: 1 right, 2 middle.
int MouseButtonIndex(Uint8 sdlButton) {
    return sdlButton == SDL_BUTTON_RIGHT ? 1 : sdlButton == SDL_BUTTON_MIDDLE ? 2 : -1;
}
}  // namespace

struct DesktopBackend::Impl {
    BackendOptions options;
    SDL_Window* window = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    bool video = false;
    bool mouseDown = false;
    bool screenshotRequested = false;
    bool paused = false;
    bool showStats = false;
    bool vsync = false;
    FrameStats stats;
    ScreenNotice notice;
    PointerMapper pointers;

    // Tears down in reverse order of creation: the renderer needs its window, and the window needs
    // the video subsystem. The explicit reset matters because members are otherwise destroyed
    // after this body has run.
    ~Impl() {
        renderer.reset();
        if (window) SDL_DestroyWindow(window);
        if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Passes on the new size after a change. On high-density displays the window size, used by
    // mouse events, can differ from the renderer's size in pixels, so the mapper gets both. The
    // renderer must exist before this is called.
    void SyncScreen() {
        renderer->RefreshSize();
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        pointers.SetSizes(ww, wh, renderer->width(), renderer->height());
        Screen::SetSize(renderer->width(), renderer->height());
    }
    // Ends each press in progress as cancelled rather than released. Without this, a release that
    // happens while the window lacks focus could leave a pointer held down.
    void CancelPointers() {
        if (mouseDown) Input::PointerCancel(0);
        mouseDown = false;
        for (int id : pointers.ReleaseAll()) Input::PointerCancel(id);
    }
    void SetPaused(bool value) {
        // Reports changes only, so repeated minimise events give one notification.
        if (paused == value) return;
        paused = value;
        if (options.onPause) options.onPause(value);
    }
    std::string ScreenshotPath() const {
        std::string folder = options.screenshotFolder;
        if (folder.empty()) {
            if (char* pref = SDL_GetPrefPath("", "Keyfall")) {
                folder = pref;
                // SDL allocates this string and leaves it to the caller to free.
                SDL_free(pref);
            }
        }
        if (folder.empty()) return {};
        char stamp[32];
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        const std::filesystem::path base =
            std::filesystem::path(folder) / ("screenshot-" + std::string(stamp));
        std::error_code ec;
        // Two screenshots within the same second get the plain name and then the name with "-1"
        // added. If the existence check itself fails, it returns false and the loop ends with that
        // candidate, leaving the error to the save.
        for (int n = 0;; ++n) {
            std::string name = base.string();
            if (n > 0) name.append("-").append(std::to_string(n));
            name.append(".png");
            const std::filesystem::path candidate(name);
            if (!std::filesystem::exists(candidate, ec)) return candidate.string();
        }
    }
};

namespace {
// The title's emblem as the window's icon, so the task bar shows the game and not a blank square.
void SetWindowIcon(SDL_Window* window) {
    const auto bytes = Resources::LoadBytes("UI/logo_emblem.png");
    if (!bytes) return;
    const auto image = PngCodec::Decode(*bytes);
    if (!image) return;
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormat(0, image->width, image->height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    // Decoded rows run from the bottom up; surfaces from the top down.
    for (int y = 0; y < image->height; ++y)
        std::memcpy(static_cast<unsigned char*>(icon->pixels) + size_t(y) * icon->pitch,
                    &image->pixels[size_t(image->height - 1 - y) * image->width], size_t(image->width) * 4);
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}
}  // namespace

DesktopBackend::DesktopBackend(const BackendOptions& options) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.options = options;
    // Touches arrive as touch events only; mouse events are the mouse's.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The window's class is the desktop entry's id, so a desktop groups the window under its launcher.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", "org.keyfall.Keyfall", 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", "org.keyfall.Keyfall", 0);
    m.video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!m.video) return;
    // Without a display server the window is a plain surface: draw into it in software, without
    // loading GPU drivers.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const bool displayless = driver == "offscreen" || driver == "dummy";
    if (displayless) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    // Fit the requested portrait size into the display, keeping its shape.
    int w = options.size.width, h = options.size.height;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        const double scale = std::min({1.0, usable.w * 0.95 / w, usable.h * 0.92 / h});
        w = std::max(1, static_cast<int>(std::lround(w * scale)));
        h = std::max(1, static_cast<int>(std::lround(h * scale)));
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m.window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!m.window) return;
    SetWindowIcon(m.window);
    SDL_Renderer* sdl = nullptr;
    // The GPU when there is one; presenting waits for the display's refresh when vsync is asked for.
    const Uint32 sync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool softwareAsked = asked && SDL_strcasecmp(asked, "software") == 0;
    if (!displayless && !softwareAsked)
        sdl = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_ACCELERATED | sync);
    if (!sdl) {
        // The software renderer draws into the window's surface; presented through a GL texture (SDL's
        // default where GL exists) that maps a large driver and triples the CPU a frame costs.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdl = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE);
        // The software renderer cannot draw a window taller than this once it is also wide (see
        // SoftwareCanDraw); the window is kept within it, also when the player resizes it.
        const int maxHeight = static_cast<int>(1280 * MaxSoftwareScale);
        if (sdl) SDL_SetWindowMaximumSize(m.window, 16384, maxHeight);
        if (sdl && !SoftwareCanDraw({w, h})) SDL_SetWindowSize(m.window, w * maxHeight / h, maxHeight);
    }
    if (!sdl) return;
    SDL_RendererInfo info{};
    // The software renderer claims vsync whether or not its window waits: trusted on a GPU only.
    m.vsync = options.vsync && SDL_GetRendererInfo(sdl, &info) == 0 &&
              (info.flags & SDL_RENDERER_ACCELERATED) != 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    m.renderer = std::make_unique<SdlRenderer>(sdl);
    renderer_ = m.renderer.get();
    Renderer::SetCurrent(renderer_);
    // Text input stays off until an input field asks for it.
    SDL_StopTextInput();
    m.SyncScreen();
}

DesktopBackend::~DesktopBackend() = default;

int DesktopBackend::width() const {
    return renderer_ ? renderer_->width() : 0;
}
int DesktopBackend::height() const {
    return renderer_ ? renderer_->height() : 0;
}
// Must not be called unless ok() is true, since the pointer is null after a failed start.
Renderer& DesktopBackend::renderer() {
    return *renderer_;
}

namespace {
// The frame-clock moment an event arrived: SDL stamps each event with its millisecond tick when it is
// queued, which may be well before the frame that reads it (a press during drawing).
double ArrivalClock(const SDL_Event& e) {
    const Uint32 ageMs = SDL_GetTicks() - e.common.timestamp;  // unsigned: right across the tick wrap
    return Runtime::Get().FrameClockAgo(std::min(ageMs, 250u) / 1000.0);
}
}  // namespace

bool DesktopBackend::PumpEvents() {
    Impl& m = *impl_;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                // The window's surface may be made anew (resized, restored, exposed): the next
                // frame is drawn in full rather than from what the surface showed.
                renderer_->InvalidateScreen();
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) m.SyncScreen();
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    m.CancelPointers();
                    if (m.options.onFocus) m.options.onFocus(false);
                }
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && m.options.onFocus)
                    m.options.onFocus(true);
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) m.SetPaused(true);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) m.SetPaused(false);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                if (e.button.button != SDL_BUTTON_LEFT) {
                    Input::MouseButtonDown(MouseButtonIndex(e.button.button),
                                           m.pointers.FromWindow(static_cast<float>(e.button.x),
                                                                 static_cast<float>(e.button.y)));
                    break;
                }
                m.mouseDown = true;
                Input::PointerDown(
                    0, m.pointers.FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                    ArrivalClock(e));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Input::Hover(
                    m.pointers.FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                if (!m.mouseDown) break;
                Input::PointerMove(
                    0, m.pointers.FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                    ArrivalClock(e));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                if (e.button.button != SDL_BUTTON_LEFT) {
                    Input::MouseButtonUp(MouseButtonIndex(e.button.button),
                                         m.pointers.FromWindow(static_cast<float>(e.button.x),
                                                               static_cast<float>(e.button.y)));
                    break;
                }
                if (!m.mouseDown) break;
                m.mouseDown = false;
                Input::PointerUp(
                    0, m.pointers.FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                    ArrivalClock(e));
                break;
            case SDL_MOUSEWHEEL:
                Input::Scroll(e.wheel.preciseY);
                break;
            case SDL_FINGERDOWN:
                Input::PointerDown(m.pointers.FingerDown(e.tfinger.fingerId),
                                   m.pointers.FromTouch(e.tfinger.x, e.tfinger.y), ArrivalClock(e));
                break;
            case SDL_FINGERMOTION:
                if (const int id = m.pointers.Finger(e.tfinger.fingerId); id > 0)
                    Input::PointerMove(id, m.pointers.FromTouch(e.tfinger.x, e.tfinger.y), ArrivalClock(e));
                break;
            case SDL_FINGERUP:
                if (const int id = m.pointers.Finger(e.tfinger.fingerId); id > 0) {
                    Input::PointerUp(id, m.pointers.FromTouch(e.tfinger.x, e.tfinger.y), ArrivalClock(e));
                    m.pointers.FingerUp(e.tfinger.fingerId);
                }
                break;
            case SDL_KEYDOWN: {
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_F3) m.showStats = !m.showStats;
                const KeyCode key = SdlKeyMap::FromSdl(e.key.keysym.sym);
                if (key == KeyCode::F11) ToggleFullscreen();
                if (key == KeyCode::F12) m.screenshotRequested = true;
                if (key != KeyCode::None) Input::KeyDown(key, ArrivalClock(e));
                break;
            }
            case SDL_KEYUP: {
                const KeyCode key = SdlKeyMap::FromSdl(e.key.keysym.sym);
                if (key != KeyCode::None) Input::KeyUp(key);
                break;
            }
            case SDL_TEXTINPUT:
                Input::TypeText(e.text.text);
                break;
            case SDL_DROPFILE:
                if (e.drop.file) Input::DropFile(e.drop.file);
                SDL_free(e.drop.file);
                break;
            default:
                break;
        }
    }
    return quit_;
}

void DesktopBackend::BeforePresent() {
    Impl& m = *impl_;
    const double now = SDL_GetPerformanceCounter() / static_cast<double>(SDL_GetPerformanceFrequency());
    m.stats.Tick(now);
    // Drawn after the frame, so screenshots show the overlay as the player sees it.
    if (m.showStats) m.stats.Draw(*renderer_);
    if (m.screenshotRequested) {
        m.screenshotRequested = false;
        std::string path = m.ScreenshotPath();
        if (!path.empty() && !renderer_->SavePNG(path)) path.clear();
        // The player sees where it went (or that it failed) in the window, not only on a terminal.
        m.notice.Show(path.empty() ? "The screenshot could not be saved"
                                   : "Screenshot saved: " + std::filesystem::path(path).filename().string(),
                      now);
        if (m.options.onScreenshot) m.options.onScreenshot(path);
    }
    m.notice.Draw(*renderer_, now);
}

void DesktopBackend::Present() {
    SDL_RenderPresent(renderer_->sdl());
}

void DesktopBackend::StartTextInput() {
    SDL_StartTextInput();
}
void DesktopBackend::StopTextInput() {
    SDL_StopTextInput();
}
bool DesktopBackend::isTextInputActive() const {
    return SDL_IsTextInputActive() == SDL_TRUE;
}

void DesktopBackend::SetFullscreen(bool fullscreen) {
    if (!impl_->window) return;
    SDL_SetWindowFullscreen(impl_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Updates the sizes at once, so that code running before the next event pump already sees the
    // new ones.
    impl_->SyncScreen();
}

namespace {
bool PressPending() {
    for (Uint32 type : {SDL_KEYDOWN, SDL_MOUSEBUTTONDOWN, SDL_FINGERDOWN})
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, type, type) > 0) return true;
    return false;
}
}  // namespace

void DesktopBackend::WaitForInput(double seconds) {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 end = SDL_GetPerformanceCounter() + static_cast<Uint64>(std::max(0.0, seconds) * frequency);
    for (;;) {
        SDL_PumpEvents();
        if (PressPending()) return;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now >= end) return;
        const int ms = std::max(1, static_cast<int>((end - now) * 1000 / frequency));
        // Events already queued (pointer motion) would end every wait at once: step by milliseconds.
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
            SDL_Delay(1);
        else
            SDL_WaitEventTimeout(nullptr, ms);
    }
}

void DesktopBackend::PostKey(KeyCode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = static_cast<SDL_Keycode>(key);  // printable keys keep their character code
    SDL_PushEvent(&e);
}

bool DesktopBackend::vsyncActive() const {
    return impl_->vsync;
}

bool DesktopBackend::isFullscreen() const {
    // SDL's desktop full-screen flag includes the bit for ordinary full screen, so a nonzero
    // result covers both kinds.
    return impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}
