/*
 * Starts the program: parses the options, sets up the data folder, then either does one job and
 * exits or opens the loop, sound and scenes and runs until a quit. Help, version and reset finish
 * before any window is opened, while the preview render comes after that set-up but never enters
 * Run. The exit code is 2 for bad usage and 1 for a reset that was not done or a loop or song that
 * could not start.
 */
#include <csignal>
#include <cstdio>
#include <functional>
#include <string>

#include "app/CommandLine.h"
#include "app/GameLoop.h"
#include "app/ProgressReset.h"
#include "audio/PreviewRender.h"
#include "gameplay/GameLaunch.h"
#include "platform/audio/AudioMixer.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "ui/GameScenes.h"
#include "ui/SceneControlManager.h"
#include "ui/SceneType.h"

namespace {
// Set by the signal handler and read by GameLoop::Run before each frame. The handler does no more,
// because little else is allowed inside one; saving and shutdown happen later in main.
volatile int g_signalled = 0;
void OnSignal(int) { g_signalled = 1; }
}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto parsed = ParseCommandLine(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "keyfall: %s\n%s", error.c_str(), UsageText());
        return 2;
    }
    const Options& opt = *parsed;
    if (opt.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (opt.version) {
        std::printf("keyfall %s\n", Application::version());
        return 0;
    }

    if (!opt.dataDir.empty()) DataFolder::SetPath(opt.dataDir);
    // The path has to be set before the store is opened on it. An empty path is not fatal: the
    // file store is left out and the program goes on.
    if (DataFolder::Path().empty()) {
        std::fprintf(stderr, "keyfall: cannot use the data folder %s; progress will not be kept\n",
                     opt.dataDir.empty() ? DataFolder::DefaultPath().c_str() : opt.dataDir.c_str());
    } else {
        Prefs::UseFileStore(DataFolder::Path());
    }
    if (opt.resetProgress) return ResetProgress(opt.yes) ? 0 : 1;

    // Installed after the reset question, so Ctrl+C there still ends the program at once.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    GameLoop loop(opt);
    if (!loop.Open()) return 1;
    Runtime& runtime = Runtime::Get();
    if (opt.headless) {
        SceneManager::SetSceneLoadedCallback([](const std::string& name) {
            std::printf("scene: %s\n", name.c_str());
            std::fflush(stdout);
        });
    }
    if (!AudioMixer::Open(AudioSettings{.headless = opt.headless}))
        std::fprintf(stderr, "keyfall: no sound device could be opened; playing silently\n");
    RegisterGameScenes();
    if (opt.renderPreview >= 0) {
        if (opt.out.empty()) {
            std::fprintf(stderr, "keyfall: --render-preview needs --out FILE.wav\n");
            return 2;
        }
        const int status = RenderPreviewToWav(opt.renderPreview, opt.out, static_cast<float>(opt.seconds));
        runtime.Shutdown();
        AudioMixer::Close();
        return status;
    }
    // Stays empty on a normal start; Run tests for that before calling it.
    std::function<bool()> afterFrame;
    if (opt.songId >= 0) {
        const ModeType mode = opt.mode == "fast" ? ModeType::Fast : ModeType::Slow;
        if (!StartGameDirect(opt.songId, mode, opt.autoplay, error)) {
            std::fprintf(stderr, "keyfall: cannot start song %d: %s\n", opt.songId, error.c_str());
            runtime.Shutdown();
            AudioMixer::Close();
            return 1;
        }
        // A run started this way prints its summary. Headless that ends the program; in the window the
        // player goes on to the lobby as after any run.
        afterFrame = [&opt, printed = false]() mutable {
            // printed lives in the closure, so the finished run is reported once though this is
            // called frame after frame.
            if (!GameLaunch::IsRunEnded() || printed) return true;
            printed = true;
            std::printf("%s\n", GameLaunch::Result()->ToString().c_str());
            std::fflush(stdout);
            if (opt.headless) return false;
            SceneControlManager::Instance()->LoadSceneAsync(SceneType::Lobby, LoadingType::Dissolve, 0, 0);
            return true;
        };
    } else {
        SceneManager::LoadScene(SceneTypeName(SceneType::FirstLoadScene));
    }

    loop.Run(&g_signalled, afterFrame);
    // Every way of ending is a normal quit: what saves on quit is saved.
    runtime.NotifyQuit();
    runtime.Shutdown();
    AudioMixer::Close();
    return 0;
}
