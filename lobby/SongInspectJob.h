#pragma once
#include <memory>
#include <optional>
#include <string>

#include "data/PlayerSongLibrary.h"
#include "data/chart/midi/MidiFile.h"
#include "platform/core/WorkerTask.h"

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

    bool Done() const { return task_->Done(); }
    // Blocks until the reading has finished; for tests and for a popup closed while it reads.
    void Wait() { task_->Wait(); }
    // The result, once Done() (it waits otherwise).
    Result Take() { return task_->Take(); }

private:
    SongInspectJob() = default;
    std::unique_ptr<WorkerTask<Result>> task_;
};
