#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <utility>

// One piece of work run on a thread of its own, so work whose cost depends on outside input (an
// answer from a server, a picture) never holds up a frame. The frame polls Done() and takes the
// result once it is there, typically from a sequence:
//
//   auto parsing = WorkerTask<Answer>::Start([text] { return Parse(text); });
//   co_await WaitUntil{[&parsing] { return parsing->Done(); }};
//   Answer answer = parsing->Take();
//
// The work must not touch anything the frame uses. Destroying the task waits for the work to end, so
// no thread outlives its owner.
template <class T>
class WorkerTask {
public:
    static std::unique_ptr<WorkerTask> Start(std::function<T()> work) {
        std::unique_ptr<WorkerTask> task(new WorkerTask());
        WorkerTask* self = task.get();
        task->worker_ = std::thread([self, work = std::move(work)] {
            self->result_ = work();
            self->done_.store(true, std::memory_order_release);
        });
        return task;
    }
    ~WorkerTask() { Wait(); }
    WorkerTask(const WorkerTask&) = delete;
    WorkerTask& operator=(const WorkerTask&) = delete;

    bool Done() const { return done_.load(std::memory_order_acquire); }
    // Blocks until the work has finished: for tests, and for an owner that goes away.
    void Wait() {
        if (worker_.joinable()) worker_.join();
    }
    // The result (it waits for the work first). Only the first call has it.
    T Take() {
        Wait();
        return std::move(result_);
    }

private:
    WorkerTask() = default;
    std::thread worker_;
    std::atomic<bool> done_{false};
    T result_{};
};
