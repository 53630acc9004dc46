#pragma once
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "data/PlayerSongLibrary.h"

// One song import run on a worker thread, so reading and converting a large file never holds up a
// frame. The caller polls Done() once per frame and then takes the result.
class SongImportJob {
public:
    static std::unique_ptr<SongImportJob> Start(std::string path, PlayerSongLibrary::ImportOptions options);
    ~SongImportJob();
    SongImportJob(const SongImportJob&) = delete;
    SongImportJob& operator=(const SongImportJob&) = delete;

    bool Done() const;
    // Blocks until the import has finished; for tests and for shutting down.
    void Wait();
    // The import's result once Done() (it waits otherwise): the song, or none with `error` set. Only the
    // first call has a result.
    std::optional<PlayerSongLibrary::ImportResult> Take(std::string& error);

private:
    SongImportJob() = default;
    std::thread worker;
    std::atomic<bool> done{false};
    std::optional<PlayerSongLibrary::ImportResult> result;
    std::string failure;
    bool taken = false;
};
