/*
 * Runs a song import as a worker task and hands its outcome over once. Start moves the inputs into
 * the task, and Take passes on either the song or the failure text.
 */
#include "data/SongImportJob.h"

#include <utility>

std::unique_ptr<SongImportJob> SongImportJob::Start(std::string path,
                                                    PlayerSongLibrary::ImportOptions options) {
    std::unique_ptr<SongImportJob> job(new SongImportJob());
    job->task_ = WorkerTask<Outcome>::Start([path = std::move(path), options = std::move(options)] {
        Outcome outcome;
        outcome.result = PlayerSongLibrary::Import(path, options, outcome.failure);
        return outcome;
    });
    return job;
}

std::optional<PlayerSongLibrary::ImportResult> SongImportJob::Take(std::string& error) {
    if (taken_) {
        Wait();
        error = "the import's result was already taken";
        return std::nullopt;
    }
    taken_ = true;
    Outcome outcome = task_->Take();
    // error is written only when there is no song, so after a success the caller's string is
    // unchanged.
    if (!outcome.result) error = outcome.failure;
    return std::move(outcome.result);
}
