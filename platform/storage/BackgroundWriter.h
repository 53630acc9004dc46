#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// Runs writes to disk on its own thread, so a frame that saves does not wait for the disk. Only the
// newest waiting write matters: one posted while another waits replaces it (it writes newer
// contents of the same file). The thread starts with the first write and is joined, after the
// waiting write has run, when the writer is destroyed.
class BackgroundWriter {
public:
    BackgroundWriter() = default;
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // `write` returns whether it reached the disk.
    void Post(std::function<bool()> write);
    // True while a posted write has not finished.
    bool Busy() const;
    // Whether the last finished write reached the disk (true before any).
    bool LastOk() const;
    // Waits until every posted write has finished; LastOk() then.
    bool Wait() const;

private:
    void Loop();

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::optional<std::function<bool()>> waiting_;
    bool running_ = false;
    bool lastOk_ = true;
    bool stopping_ = false;
    std::thread thread_;
};
