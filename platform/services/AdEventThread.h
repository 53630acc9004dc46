#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

// The simulated ad network's own thread. Work is posted with a due time on a clock that the main
// thread moves on once per frame, so a load that "takes a second" takes 50 frames on the fixed
// clock, and the events still arrive from another thread as a real network's do. Work due at the
// same time runs in the order it was posted.
class AdEventThread {
public:
    AdEventThread();
    ~AdEventThread();
    AdEventThread(const AdEventThread&) = delete;
    AdEventThread& operator=(const AdEventThread&) = delete;

    // Runs `work` on the thread once the clock has moved `delaySeconds` past now.
    void Post(double delaySeconds, std::function<void()> work);
    // Moves the clock on (main thread, once per frame); never waits for the work it releases.
    void Advance(double seconds);
    double now() const;
    // True when no work is due or running (tests wait for this after moving the clock).
    bool caughtUp() const;
    // Blocks until caughtUp() or the timeout; false on the timeout. For tests, which must see the
    // events a frame released before they step the next one.
    bool WaitCaughtUp(double timeoutSeconds) const;

private:
    struct Job {
        double due;
        uint64_t order;
        std::function<void()> work;
        bool operator>(const Job& other) const {
            return due != other.due ? due > other.due : order > other.order;
        }
    };
    void Loop();
    bool Due() const;  // with the lock held

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    mutable std::condition_variable idle_;
    std::priority_queue<Job, std::vector<Job>, std::greater<Job>> jobs_;
    double clock_ = 0;
    uint64_t nextOrder_ = 0;
    int running_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};
