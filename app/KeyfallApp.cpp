/*
 * Takes one run from the command line to its exit status. Help, version, progress reset and song
 * import finish and return before any service, window or sound device is set up. Otherwise the
 * services, signal handlers, game loop, mixer and scene builders come up in that order, and the
 * run then renders a preview, starts one song directly or loads the first scene. Stop conditions
 * are chained into a single afterFrame function that the loop is given together with the signal
 * flag. When the loop returns, the quit notice goes out first and the services and mixer are taken
 * down after it.
 */
#include "app/KeyfallApp.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/DirectRunWatch.h"
#include "app/GameLoop.h"
#include "app/GameScenes.h"
#include "app/ProgressReset.h"
#include "app/ServiceSetup.h"
#include "app/SongImport.h"
#include "audio/PreviewRender.h"
#include "gameplay/ContentCheck.h"
#include "gameplay/GameLaunch.h"
#include "platform/audio/AudioMixer.h"
#include "platform/backend/Backend.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/services/AdService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/AttributionService.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/Resources.h"
#include "ui/PopupManager.h"
#include "ui/SceneType.h"

namespace {
// Without content the game has no songs or tables; say where it looked, once (each missing table is
// said again as it is read).
void ReportMissingContent() {
    const std::string& root = Resources::ContentRoot();
    // The error_code overload makes an unreadable path count as no folder instead of throwing.
    if (std::error_code ec; !root.empty() && std::filesystem::is_directory(root, ec)) return;
    if (!root.empty()) {
        std::fprintf(
            stderr,
            "keyfall: the content folder %s is missing (set KEYFALL_CONTENT to it); no songs or tables\n",
            root.c_str());
        return;
    }
    // Joins the candidates with commas: places a and b give "a, b". With no candidates the string
    // stays empty and the message below says why.
    std::string looked;
    for (const std::string& place : Resources::ContentCandidates())
        looked += (looked.empty() ? "" : ", ") + place;
    std::fprintf(stderr,
                 "keyfall: no content found beside the program (looked in %s); set KEYFALL_CONTENT to the "
                 "content folder\n",
                 looked.empty() ? "no folder: the program's own path is unknown" : looked.c_str());
}

// A signal handler may portably write little more than this type, so the handler just sets the
// flag and the quitting happens in ordinary code.
volatile std::sig_atomic_t g_signalled = 0;
void OnSignal(int) {
    g_signalled = 1;
}
}  // namespace

int RunKeyfall(int argc, char** argv) {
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
    std::optional<InputScript> script;
    // The script is read before the data folder or a window is touched, so a bad script file ends
    // the run with status 2 and no side effects.
    if (!opt.inputScript.empty()) {
        script = InputScript::Load(opt.inputScript, error);
        if (!script) {
            std::fprintf(stderr, "keyfall: %s\n", error.c_str());
            return 2;
        }
    }
    if (opt.version) {
        std::printf("keyfall %s\n", Application::version());
        return 0;
    }

    // The content folder has to be settled here, ahead of everything below that reads content,
    // such as ReportMissingContent and the song import.
    if (!opt.contentDir.empty()) {
        if (const std::string problem = ContentCheck::UseFolder(opt.contentDir); !problem.empty()) {
            std::fprintf(stderr, "keyfall: %s\n", problem.c_str());
            return 1;
        }
    }
    // Must come before the first use of DataFolder::Path(), since the preferences and later the
    // services take their location from it.
    if (!opt.dataDir.empty()) DataFolder::SetPath(opt.dataDir);
    // An empty path means the folder is unusable. That is only a warning: the run goes on without
    // a file store for the preferences.
    if (DataFolder::Path().empty()) {
        std::fprintf(stderr, "keyfall: cannot use the data folder %s; progress will not be kept\n",
                     opt.dataDir.empty() ? DataFolder::DefaultPath().c_str() : opt.dataDir.c_str());
    } else {
        Prefs::UseFileStore(DataFolder::Path());
    }
    // Comes after the file store is chosen, so that --data-dir style options already apply to what
    // gets erased.
    if (opt.resetProgress) return ResetProgress(opt.yes) ? 0 : 1;
    if (!opt.tracks.empty() && opt.addSong.empty()) {
        std::fprintf(stderr, "keyfall: --tracks goes with --add-song FILE.mid\n");
        return 2;
    }
    // Importing needs the content and data folders set above but no window, so it ends the run
    // here with its own exit status.
    if (!opt.addSong.empty()) return AddSongFromCommandLine(opt.addSong, opt.tracks);
    ReportMissingContent();

    // The analytics and attribution services are built on the data folder's path, so this must
    // stay below the SetPath call.
    InstallServices(opt);
    // A closed terminal (SIGHUP) ends the game like Ctrl+C and SIGTERM: a normal quit that saves.
    for (const int sig : {SIGINT, SIGTERM, SIGHUP}) std::signal(sig, OnSignal);

    // The loop lives until this function returns, which is what lets the script player further
    // down keep a plain pointer to its backend.
    GameLoop loop(opt);
    if (!loop.Open()) return 1;
    Runtime& runtime = Runtime::Get();
    if (opt.headless) {
        // The traces are hooked up before any scene is loaded, so the first scene is reported too.
        // Each line is flushed at once because piped output would otherwise sit in a buffer.
        SceneManager::SetSceneLoadedCallback([](const std::string& name) {
            std::printf("scene: %s\n", name.c_str());
            std::fflush(stdout);
        });
        PopupManager::SetTraceCallback([](const std::string& line) {
            std::printf("popup: %s\n", line.c_str());
            std::fflush(stdout);
        });
    }
    if (!AudioMixer::Open(AudioSettings{.headless = opt.headless}))
        std::fprintf(stderr, "keyfall: no sound device could be opened; playing silently\n");
    RegisterGameScenes();
    // Negative means the option was not given; 0 is a usable song id. The same holds for songId
    // below.
    if (opt.renderPreview >= 0) {
        if (opt.out.empty()) {
            std::fprintf(stderr, "keyfall: --render-preview needs --out FILE.wav\n");
            return 2;
        }
        // Rendering replaces the game loop entirely, so this branch does its own shutdown before
        // returning.
        const int status = RenderPreviewToWav(opt.renderPreview, opt.out, static_cast<float>(opt.seconds));
        runtime.Shutdown();
        AudioMixer::Close();
        return status;
    }
    // Stays empty for a normal start without a script. Otherwise it runs after a frame, and
    // returning false asks for the run to end.
    std::function<bool()> afterFrame;
    if (opt.songId >= 0) {
        GameLaunch::DirectStart start;
        // Any mode other than "fast" plays as slow.
        start.mode = opt.mode == "fast" ? ModeType::Fast : ModeType::Slow;
        start.autoplay = opt.autoplay;
        start.missAtTile = opt.autoplayMiss;
        // The window's fast mode is endless; only a headless bot stops, through a miss of its own.
        start.fastPasses = opt.headless ? opt.passes : 0;
        if (!StartGameDirect(opt.songId, start, error)) {
            std::fprintf(stderr, "keyfall: cannot start song %d: %s\n", opt.songId, error.c_str());
            runtime.Shutdown();
            AudioMixer::Close();
            return 1;
        }
        // The watch is moved into the closure and lives there; mutable lets it change its own
        // state from one frame to the next.
        afterFrame = [watch = DirectRunWatch(opt.headless)]() mutable {
            return watch.AfterFrame(Time::deltaTime());
        };
    } else {
        SceneManager::LoadScene(SceneTypeName(SceneType::FirstLoadScene));
    }

    if (script) {
        // A scripted run draws the same lanes every time, so its taps and keys land where they did.
        Random::InitState(1);
        Backend* backend = loop.backend();
        // The player is shared because std::function needs a target it can copy.
        auto player =
            std::make_shared<InputScriptPlayer>(std::move(*script), [backend](const std::string& file) {
                if (!backend->renderer().SavePNG(file)) return false;
                std::printf("screenshot: %s\n", file.c_str());
                std::fflush(stdout);
                return true;
            });
        // Headless runs have nothing else to wait for once the script is over.
        afterFrame = [player, before = afterFrame, headless = opt.headless] {
            if (before && !before()) return false;
            if (!player->AfterFrame(Time::deltaTime())) return false;
            return !(headless && player->finished());
        };
    }
    // The loop gets the flag's address, not its value, so it can notice a signal that arrives
    // while it is running.
    loop.Run(&g_signalled, afterFrame);
    // Every way of ending is a normal quit: what saves on quit is saved.
    runtime.NotifyQuit();
    // Runs after the quit notice, while the services and the mixer are still installed for
    // whatever the shutdown touches.
    runtime.Shutdown();
    // The ad network's thread ends before the program does.
    AdService::Install(nullptr);
    AnalyticsService::Install(nullptr);
    AttributionService::Install(nullptr);
    AudioMixer::Close();
    return 0;
}
