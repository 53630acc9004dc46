// Every scene and moment of the real program on the software renderer (ProgramMoments), the program's
// peak memory over a slow song, and its start-up with a content folder of 10,000 songs.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/ProgramMoments.h"
#include "platform/storage/Resources.h"

namespace fs = std::filesystem;

namespace {
// One iteration is a complete walk with a fresh ProgramMoments. If a moment could not be reached,
// the benchmark is marked as failed and none of the table is printed.
void BM_ProgramMoments(benchmark::State& state, ScreenSize size) {
    for (auto _ : state) {
        ProgramMoments program(size);
        std::string error;
        if (!program.Run(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        const std::string at = std::to_string(size.width) + "x" + std::to_string(size.height);
        double worstP99 = 0, worstSteadyMean = 0;
        std::printf("%-34s %7s %8s %8s %8s  (%s)\n", "moment", "frames", "mean ms", "p99 ms", "worst ms",
                    at.c_str());
        for (const auto& m : program.moments()) {
            std::printf("%-34s %7zu %8.2f %8.2f %8.2f%s\n", m.name.c_str(), m.ms.size(), m.Mean(),
                        m.Percentile(0.99), m.Worst(), m.steady ? "  steady" : "");
            // The p99 maximum runs over all moments, the mean only over the steady ones. For a
            // popup moment of 30 frames the p99 is its worst frame, so a single slow frame there
            // can set worst_p99_ms.
            worstP99 = std::max(worstP99, m.Percentile(0.99));
            if (m.steady) worstSteadyMean = std::max(worstSteadyMean, m.Mean());
        }
        std::printf("worst p99 frame over every scene at %s: %.2f ms\n", at.c_str(), worstP99);
        std::printf("worst steady scene mean at %s: %.2f ms\n", at.c_str(), worstSteadyMean);
        std::printf(
            "allocations per frame while drawing, game and flung lobby: %.3f (%ld frames, at most %ld in "
            "one) "
            "at %s\n",
            program.allocationsPerFrame(), program.allocationFrames(), program.mostAllocationsInAFrame(),
            at.c_str());
        state.counters["worst_p99_ms"] = worstP99;
        state.counters["worst_steady_mean_ms"] = worstSteadyMean;
        state.counters["allocs_per_frame"] = program.allocationsPerFrame();
    }
}

// The game program next to this benchmark program.
fs::path GameProgram() {
    // With the error code the call does not throw; on failure the path is empty and the result is
    // just "keyfall", relative to the working directory.
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path() / "keyfall";
}

// The defaults describe a failed run, so RunGame can return early when fork or the wait fails.
struct ChildRun {
    bool ok = false;
    double seconds = 0;
    double peakMegabytes = 0;
};

// Runs the game program with the arguments and waits for it; its peak resident memory from the kernel.
ChildRun RunGame(const std::vector<std::string>& arguments) {
    ChildRun run;
    std::vector<std::string> all{GameProgram().string()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into the strings of all, so all must not change or go out of scope before execv.
    // The null pointer at the end is what execv needs to find the end of the list.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Taken before fork, so seconds covers process creation, loading, the run itself and the exit.
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) return run;
    if (pid == 0) {
        // The game's own trace lines are not part of the benchmark's output.
        if (std::FILE* devnull = std::fopen("/dev/null", "w")) dup2(fileno(devnull), STDOUT_FILENO);
        // The last argument 1 overrides values from the caller's environment, so the child needs
        // neither a display nor a sound device.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execv(argv[0], argv.data());
        // Reached only if execv failed. _exit leaves out the parent's exit handlers and does not
        // flush its copied output buffers a second time; the status 127 makes ok false.
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child. RUSAGE_CHILDREN would give the largest peak among
    // all children waited for so far, mixing the runs.
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A child ended by a signal has not exited normally, so it counts as failed too.
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024;  // kilobytes on Linux
    return run;
}

// The process id keeps benchmark processes running side by side apart. Leftovers under the same
// name are removed, so the folder starts empty; the caller deletes it.
fs::path TemporaryFolder(const std::string& name) {
    const fs::path folder =
        fs::temp_directory_path() / ("keyfall-bench-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

void BM_PeakMemoryOverASlowSong(benchmark::State& state) {
    for (auto _ : state) {
        const fs::path data = TemporaryFolder("data");
        const ChildRun run = RunGame({"--headless", "--draw-every-frame", "--size", "1080x2340", "--song",
                                      "0", "--autoplay", "--mode", "slow", "--data-dir", data.string()});
        // Deleted before the result is checked, so a failed run leaves no folder behind.
        fs::remove_all(data);
        if (!run.ok) {
            state.SkipWithError("the game program did not finish the song");
            return;
        }
        std::printf("peak resident memory over a slow song at 1080x2340: %.1f MB\n", run.peakMegabytes);
        state.counters["peak_MB"] = run.peakMegabytes;
    }
}

// The shipped content with 10,000 songs: the song table names 10,000 charts, each a copy of a shipped one.
fs::path ContentWithSongs(int count) {
    const fs::path shipped = Resources::ContentRoot();
    const fs::path folder = TemporaryFolder("content");
    // Everything but the two folders that differ is linked, not copied. JSON and Sheets must be
    // real folders, since links would send the new files into the shipped content.
    for (const auto& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "JSON" && entry.path().filename() != "Sheets")
            fs::create_directory_symlink(entry.path(), folder / entry.path().filename());
    fs::create_directories(folder / "JSON");
    fs::create_directories(folder / "Sheets");
    for (const auto& entry : fs::directory_iterator(shipped / "Sheets"))
        if (entry.path().filename() != "SongSheet.json")
            fs::copy_file(entry.path(), folder / "Sheets" / entry.path().filename());
    std::vector<fs::path> charts;
    for (const auto& entry : fs::directory_iterator(shipped / "JSON")) charts.push_back(entry.path());
    // Directory order is unspecified; sorting gives each song the same chart on every run.
    std::sort(charts.begin(), charts.end());
    nlohmann::json rows = nlohmann::json::array();
    // The check for empty charts also keeps the modulo below from dividing by zero; the table is
    // then empty.
    for (int i = 0; i < count && !charts.empty(); ++i) {
        const std::string name = "song " + std::to_string(i);
        // Charts are reused in turn: with 3 shipped charts, song 7 gets index 1. Each song has a
        // file of its own, whose name without the extension must match Songjsonname in its row.
        fs::copy_file(charts[static_cast<size_t>(i) % charts.size()], folder / "JSON" / (name + ".json"));
        rows.push_back({{"ID", i},
                        {"Songjsonname", name},
                        {"DIFFICULTY", i % 3},
                        {"TAGTYPE", i % 3 - 1},
                        {"UNLOCKTYPE", -1},
                        {"Price", 0},
                        {"Updateversion", "1.0.0"},
                        {"Level", 1}});
    }
    // The temporary stream closes at the end of this statement, so the table is fully written
    // before the folder is used.
    std::ofstream(folder / "Sheets" / "SongSheet.json") << nlohmann::json{{"dataArray", rows}}.dump();
    return folder;
}

void BM_StartWithTenThousandSongs(benchmark::State& state) {
    // Built once outside the loop, so the 10,000 copies are not part of the measured time.
    const fs::path content = ContentWithSongs(10000);
    const fs::path data = TemporaryFolder("start-data");
    for (auto _ : state) {
        // Warm file cache: the second run is the one reported, as a player's second start would be.
        RunGame({"--headless", "--frames", "1", "--content", content.string(), "--data-dir", data.string()});
        const ChildRun run = RunGame(
            {"--headless", "--frames", "1", "--content", content.string(), "--data-dir", data.string()});
        if (!run.ok) {
            state.SkipWithError("the game program did not start with the content folder");
            // Leaves the loop instead of returning, so both folders are still removed below.
            break;
        }
        std::printf("start-up with a 10,000-song content folder to the first frame (and out): %.3f s\n",
                    run.seconds);
        state.counters["seconds"] = run.seconds;
    }
    // remove_all deletes the symbolic links themselves and does not follow them, so the shipped
    // content stays.
    fs::remove_all(content);
    fs::remove_all(data);
}
}  // namespace

// The count is fixed at one because the library would otherwise repeat the whole walk to fill its
// minimum time.
BENCHMARK_CAPTURE(BM_ProgramMoments, Phone1080x2340, ScreenSize{1080, 2340})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_ProgramMoments, Tablet1536x2048, ScreenSize{1536, 2048})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_PeakMemoryOverASlowSong)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_StartWithTenThousandSongs)->Iterations(1)->Unit(benchmark::kSecond);
