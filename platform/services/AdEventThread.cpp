#include "platform/services/AdEventThread.h"

#include <chrono>

AdEventThread::AdEventThread() : thread_([this] { Loop(); }) {}

AdEventThread::~AdEventThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void AdEventThread::Post(double delaySeconds, std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push({clock_ + delaySeconds, nextOrder_++, std::move(work)});
    }
    wake_.notify_all();
}

void AdEventThread::Advance(double seconds) {
    {
        std::lock_guard lock(mutex_);
        clock_ += seconds;
    }
    wake_.notify_all();
}

double AdEventThread::now() const {
    std::lock_guard lock(mutex_);
    return clock_;
}

bool AdEventThread::caughtUp() const {
    std::lock_guard lock(mutex_);
    return running_ == 0 && !Due();
}

bool AdEventThread::WaitCaughtUp(double timeoutSeconds) const {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                          [this] { return running_ == 0 && !Due(); });
}

bool AdEventThread::Due() const {
    // Frame times add up with rounding error, so work due within a microsecond counts as due.
    return !jobs_.empty() && jobs_.top().due <= clock_ + 1e-6;
}

void AdEventThread::Loop() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || Due(); });
        // Work still queued at the end is dropped: its adverts are gone with the network.
        if (stopping_) return;
        Job job = jobs_.top();
        jobs_.pop();
        ++running_;
        lock.unlock();
        job.work();
        lock.lock();
        --running_;
        idle_.notify_all();
    }
}
