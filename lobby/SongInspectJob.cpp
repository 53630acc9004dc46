/*
 * Runs the import inspection on a worker, which fills a Result of its own that the popup collects
 * through Take().
 */
#include "lobby/SongInspectJob.h"

#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "data/chart/midi/MidiError.h"

std::unique_ptr<SongInspectJob> SongInspectJob::Start(std::string path) {
    std::unique_ptr<SongInspectJob> job(new SongInspectJob());
    // The path is moved into the task, so the worker never depends on the caller's string.
    job->task_ = WorkerTask<Result>::Start([path = std::move(path)] {
        Result r;
        r.inspection = PlayerSongLibrary::Inspect(path, r.error);
        if (r.inspection && r.inspection->isMidi) {
            // Read again for the previews: the inspection keeps only what it found in the file.
            std::ifstream in(path, std::ios::binary);
            const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
            try {
                r.midi = MidiFile::Read(bytes);
            } catch (const MidiError&) {
                // A failed parse costs only the previews; the inspection still stands.
                r.midi.reset();
            }
        }
        return r;
    });
    return job;
}
