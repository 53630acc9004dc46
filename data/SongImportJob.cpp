#include "data/SongImportJob.h"

#include <utility>

std::unique_ptr<SongImportJob> SongImportJob::Start(std::string path,
                                                    PlayerSongLibrary::ImportOptions options) {
    std::unique_ptr<SongImportJob> job(new SongImportJob());
    SongImportJob* self = job.get();
    job->worker = std::thread([self, path = std::move(path), options = std::move(options)] {
        self->result = PlayerSongLibrary::Import(path, options, self->failure);
        self->done.store(true, std::memory_order_release);
    });
    return job;
}

SongImportJob::~SongImportJob() {
    Wait();
}

bool SongImportJob::Done() const {
    return done.load(std::memory_order_acquire);
}

void SongImportJob::Wait() {
    if (worker.joinable()) worker.join();
}

std::optional<PlayerSongLibrary::ImportResult> SongImportJob::Take(std::string& error) {
    Wait();
    if (taken) {
        error = "the import's result was already taken";
        return std::nullopt;
    }
    taken = true;
    if (!result) error = failure;
    return std::move(result);
}
