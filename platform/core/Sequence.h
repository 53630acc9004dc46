#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

// Timed behaviour as C++20 coroutines. A sequence runs on a host component, its first step inside
// the call that starts it, and is stopped when the host is deactivated or destroyed:
//
//   Sequence Blink(Image* img) {
//       for (int i = 0; i < 3; ++i) { img->SetAlpha(0); co_await WaitSeconds{0.1f}; img->SetAlpha(1); }
//   }
//   host->StartSequence(Blink(img));
//
// g++ 12 destroys a lambda temporary that captures by value twice when it appears inside a co_await
// expression. Capture by reference (the coroutine frame outlives the wait) or name the awaiter first:
//   co_await WaitUntil{[&op] { return op->isDone; }};

class Component;
struct SequenceState;

// What a running sequence waits for before its next step.
struct SequenceWait {
    enum class Kind { None, NextFrame, Seconds, EndOfFrame, Until, Frames };
    Kind kind = Kind::None;
    double resumeTime = 0;      // Seconds: time since start at which to go on
    int setFrame = 0;           // frame in which the wait began (never resumed in that frame)
    int frames = 0;             // Frames: how many frames to skip
    std::function<bool()> until;
    bool untilValue = true;     // Until resumes when until() == untilValue (WaitWhile inverts)
};

class Sequence {
public:
    struct promise_type {
        // Coroutine frames come from a recycling pool: starting a sequence in steady play allocates nothing.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size) noexcept;

        SequenceState* root = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

    // Awaiting a sequence runs it as a nested step of the awaiting one, starting at once.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        handle_.promise().root = parent.promise().root;
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() {
        if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

private:
    Handle handle_;
};

// A handle to a started sequence; empty once it has finished or been stopped.
class SequenceHandle {
public:
    SequenceHandle() = default;
    SequenceHandle(std::weak_ptr<SequenceState> s, uint32_t generation)
        : state_(std::move(s)), generation_(generation) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    void Stop();
    bool operator==(const SequenceHandle& o) const { return Live() == o.Live(); }

private:
    // The state, unless it finished and was reused for another sequence.
    std::shared_ptr<SequenceState> Live() const;
    std::weak_ptr<SequenceState> state_;
    uint32_t generation_ = 0;
};

namespace sequence_detail {
// Records what the innermost suspended step of a sequence waits for.
void SetWait(SequenceState* root, std::coroutine_handle<> current, SequenceWait&& wait);
}  // namespace sequence_detail

template <class Derived>
struct SequenceAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        sequence_detail::SetWait(h.promise().root, h, static_cast<Derived*>(this)->MakeWait());
    }
    void await_resume() const noexcept {}
};

// Go on in the next frame.
struct NextFrame : SequenceAwaiter<NextFrame> {
    SequenceWait MakeWait() const;
};
// Go on once this many seconds of frame time have passed (a wait of 0 lasts until the next frame).
struct WaitSeconds : SequenceAwaiter<WaitSeconds> {
    float seconds = 0;
    explicit WaitSeconds(float s) : seconds(s) {}
    SequenceWait MakeWait() const;
};
// Go on after the given number of frames.
struct WaitFrames : SequenceAwaiter<WaitFrames> {
    int frames = 1;
    explicit WaitFrames(int n) : frames(n) {}
    SequenceWait MakeWait() const;
};
// Go on at the end of the current frame, after everything has been drawn.
struct EndOfFrame : SequenceAwaiter<EndOfFrame> {
    SequenceWait MakeWait() const;
};
// Go on in the first frame (from the next one on) in which the condition holds.
struct WaitUntil : SequenceAwaiter<WaitUntil> {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    SequenceWait MakeWait() const;
};
// Go on in the first frame (from the next one on) in which the condition no longer holds.
struct WaitWhile : SequenceAwaiter<WaitWhile> {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    SequenceWait MakeWait() const;
};
