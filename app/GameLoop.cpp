#include "app/GameLoop.h"

#include <chrono>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cstdio>
#include <thread>

#include "app/SongImport.h"
#include "gameplay/GameManager.h"
#include "platform/backend/Backend.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIRenderSystem.h"
#include "ui/SceneType.h"

namespace {
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

GameLoop::GameLoop(const Options& options) : options_(options) {}
GameLoop::~GameLoop() = default;

bool GameLoop::Open() {
#ifdef __GLIBC__
    // Images and screen-sized buffers come and go with scenes; a fixed threshold keeps them in
    // their own mappings, returned on free, instead of glibc raising it and keeping them resident.
    mallopt(M_MMAP_THRESHOLD, 512 * 1024);
#endif
    BackendOptions bo;
    if (options_.width > 0) bo.size = {options_.width, options_.height};
    bo.vsync = options_.fps == kFpsVsync;
    bo.drawEveryFrame = options_.drawEveryFrame;
    bo.screenshotFolder = DataFolder::Path();
    // Minimising the window is the desktop's way of sending the game to the background.
    bo.onPause = [](bool paused) { Runtime::Get().NotifyPause(paused); };
    // A window in the background cannot be played: the run stops at a restart tile, as on a pause.
    bo.onFocus = [](bool focused) {
        if (GameManager* manager = GameManager::Current(); manager && !focused) manager->PauseRun();
    };
    bo.onScreenshot = [](const std::string& path) {
        if (path.empty())
            std::fprintf(stderr, "keyfall: the screenshot could not be saved\n");
        else
            std::printf("screenshot: %s\n", path.c_str());
    };
    backend_ = Backend::Create(options_.headless, bo);
    if (!backend_ && !options_.headless) {
        std::fprintf(stderr, "keyfall: no window could be opened; running headless instead\n");
        options_.headless = true;
        backend_ = Backend::Create(true, bo);
    }
    if (!backend_) {
        std::fprintf(stderr, "keyfall: the video system could not start\n");
        return false;
    }
    Screen::SetSize(backend_->width(), backend_->height());
    UIRenderSystem::Install();
    UIRenderSystem::Get().SetRenderer(&backend_->renderer());
    UIEventSystem::Install();
    // A focused input field opens the system's text input (and its on-screen keyboard where there is one).
    Backend* backend = backend_.get();
    InputField::SetTextInputHook(
        [backend](bool on) { on ? backend->StartTextInput() : backend->StopTextInput(); });
    if (options_.headless)
        Runtime::Get().UseFixedClock(0.02);
    else
        Runtime::Get().UseRealClock();
    return true;
}

void GameLoop::SaveScreenshot() {
    if (options_.screenshot.empty()) return;
    if (backend_->renderer().SavePNG(options_.screenshot)) {
        std::printf("screenshot: %s\n", options_.screenshot.c_str());
    } else {
        std::fprintf(stderr, "keyfall: could not save the screenshot %s\n", options_.screenshot.c_str());
    }
}

void GameLoop::Pace() {
    // The desktop keeps to the target frame rate; headless runs as fast as it can.
    if (options_.headless) return;
    if (options_.fps == kFpsVsync && backend_->vsyncActive()) return;  // presenting waited already
    // --fps wins over the rate the game configures; vsync without a vsync renderer paces at 60.
    int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
    if (options_.fps > 0) fps = options_.fps;
    if (options_.fps == kFpsVsync) fps = 60;
    const double frame = 1.0 / fps;
    const double now = Now();
    if (nextFrameTime_ <= 0 || now - nextFrameTime_ > 0.25) nextFrameTime_ = now;
    nextFrameTime_ += frame;
    const double wait = nextFrameTime_ - Now();
    // A press ends the wait: its frame starts at once instead of up to a frame later.
    if (wait > 0) backend_->WaitForInput(wait);
    // Woken early by a press: the frame after it keeps the old schedule.
    if (Now() < nextFrameTime_ - 0.0005) nextFrameTime_ -= frame;
}

void GameLoop::OfferOpenedFiles() {
    if (options_.openFiles.empty()) return;
    const Scene* scene = SceneManager::GetActiveScene();
    if (!scene || scene->name() != SceneTypeName(SceneType::Lobby)) return;
    for (const std::string& path : options_.openFiles) Input::DropFile(path);
    options_.openFiles.clear();
}

void GameLoop::Run(const volatile int* signalled, const std::function<bool()>& afterFrame) {
    Runtime& runtime = Runtime::Get();
    long frame = 0;
    bool saved = false;
    while (!Application::quitRequested() && !*signalled) {
        if (!backend_->BeginFrame(Color::black())) break;
        runtime.Step();
        OfferOpenedFiles();
        AddDroppedSongs();
        ++frame;
        const bool last = (options_.frames >= 0 && frame >= options_.frames) || (afterFrame && !afterFrame());
        if (last) {
            SaveScreenshot();
            saved = true;
        }
        backend_->EndFrame();
        if (last) break;
        Pace();
    }
    // Ended another way (the window closed, a quit): the final frame is still the screenshot.
    if (!saved && options_.frames < 0 && !options_.screenshot.empty()) SaveScreenshot();
}
