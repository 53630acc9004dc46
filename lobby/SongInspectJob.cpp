#include "lobby/SongInspectJob.h"

#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "data/chart/midi/MidiError.h"

std::unique_ptr<SongInspectJob> SongInspectJob::Start(std::string path) {
    std::unique_ptr<SongInspectJob> job(new SongInspectJob());
    SongInspectJob* self = job.get();
    job->worker_ = std::thread([self, path = std::move(path)] {
        Result& r = self->result_;
        r.inspection = PlayerSongLibrary::Inspect(path, r.error);
        if (r.inspection && r.inspection->isMidi) {
            // Read again for the previews: the inspection keeps only what it found in the file.
            std::ifstream in(path, std::ios::binary);
            const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
            try {
                r.midi = MidiFile::Read(bytes);
            } catch (const MidiError&) {
                r.midi.reset();
            }
        }
        self->done_.store(true, std::memory_order_release);
    });
    return job;
}

SongInspectJob::~SongInspectJob() {
    Wait();
}

void SongInspectJob::Wait() {
    if (worker_.joinable()) worker_.join();
}

SongInspectJob::Result SongInspectJob::Take() {
    Wait();
    return std::move(result_);
}
