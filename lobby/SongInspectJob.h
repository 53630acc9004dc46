#pragma once
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "data/PlayerSongLibrary.h"
#include "data/chart/midi/MidiFile.h"

// Reading a file for the import popup on a worker thread, so a large file never holds up a frame: what
// an import would make of it and, for a MIDI file, the file itself for the parts' previews. The popup
// polls Done() once a frame; tests wait for it.
class SongInspectJob {
public:
    struct Result {
        std::optional<PlayerSongLibrary::Inspection> inspection;  // none: refused, with `error`
        std::optional<MidiFile> midi;
        std::string error;
    };

    static std::unique_ptr<SongInspectJob> Start(std::string path);
    ~SongInspectJob();
    SongInspectJob(const SongInspectJob&) = delete;
    SongInspectJob& operator=(const SongInspectJob&) = delete;

    bool Done() const { return done_.load(std::memory_order_acquire); }
    // Blocks until the reading has finished; for tests and for a popup closed while it reads.
    void Wait();
    // The result, once Done() (it waits otherwise).
    Result Take();

private:
    SongInspectJob() = default;
    std::thread worker_;
    std::atomic<bool> done_{false};
    Result result_;
};
