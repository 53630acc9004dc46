#pragma once
#include <memory>
#include <optional>
#include <string>

#include "data/PlayerSongLibrary.h"
#include "platform/core/WorkerTask.h"

// One song import run on a worker thread, so reading and converting a large file never holds up a
// frame. The caller polls Done() once per frame and then takes the result.
class SongImportJob {
public:
    static std::unique_ptr<SongImportJob> Start(std::string path, PlayerSongLibrary::ImportOptions options);

    bool Done() const { return task_->Done(); }
    // Blocks until the import has finished; for tests and for shutting down.
    void Wait() { task_->Wait(); }
    // The import's result once Done() (it waits otherwise): the song, or none with `error` set. Only the
    // first call has a result.
    std::optional<PlayerSongLibrary::ImportResult> Take(std::string& error);

private:
    struct Outcome {
        std::optional<PlayerSongLibrary::ImportResult> result;
        std::string failure;
    };
    SongImportJob() = default;
    std::unique_ptr<WorkerTask<Outcome>> task_;
    bool taken_ = false;
};
