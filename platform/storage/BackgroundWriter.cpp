/*
 * Passes the newest waiting write to one worker thread, with mutex_ guarding the shared state and
 * changed_ waking both the worker and the callers of Wait.
 */
#include "platform/storage/BackgroundWriter.h"

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void BackgroundWriter::Post(std::function<bool()> write) {
    {
        std::lock_guard lock(mutex_);
        waiting_ = std::move(write);
        if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
    }
    changed_.notify_all();
}

bool BackgroundWriter::Busy() const {
    std::lock_guard lock(mutex_);
    return running_ || waiting_.has_value();
}

bool BackgroundWriter::LastOk() const {
    std::lock_guard lock(mutex_);
    return lastOk_;
}

bool BackgroundWriter::Wait() const {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !running_ && !waiting_; });
    return lastOk_;
}

void BackgroundWriter::Loop() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return stopping_ || waiting_; });
        // A write still waiting at the end is run: it holds the newest contents.
        if (!waiting_) return;
        std::function<bool()> write = std::move(*waiting_);
        waiting_.reset();
        // Set before the lock is released, so Busy and Wait see no gap between waiting and
        // running.
        running_ = true;
        // The write runs unlocked, so Post does not wait for the disk.
        lock.unlock();
        const bool ok = write();
        lock.lock();
        running_ = false;
        lastOk_ = ok;
        changed_.notify_all();
    }
}
