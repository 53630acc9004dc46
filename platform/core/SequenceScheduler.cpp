/*
 * Runs coroutine sequences from the frame loop. Start puts a sequence into a shared state and runs
 * it to its first wait; SetWait stores each wait in that state, and the two phase methods resume
 * the sequence once the wait is over. Recycle later moves finished states to spare_ under a new
 * generation, which is how a SequenceHandle tells its own run from a later one. Nothing here
 * locks, so all calls belong on one thread.
 */
#include "platform/core/SequenceScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace {
// Frame times are summed in double but waits are given in float: five frames of 0.02 reach about
// 0.1, while 0.1f is about 0.1000000015. Without this margin the wait would last a sixth frame.
constexpr double kTimeEpsilon = 1e-7;
}

namespace sequence_detail {
void SetWait(SequenceState* root, std::coroutine_handle<> current, SequenceWait&& wait) {
    if (!root) return;
    // This may be a nested sequence rather than the root, so the next resume goes straight to the
    // innermost step.
    root->current = current;
    wait.setFrame = Time::frameCount();
    root->wait = std::move(wait);
}
}  // namespace sequence_detail

SequenceWait NextFrame::MakeWait() const { return {.kind = SequenceWait::Kind::NextFrame}; }
SequenceWait WaitSeconds::MakeWait() const {
    return {.kind = SequenceWait::Kind::Seconds, .resumeTime = Time::timeAsDouble() + seconds};
}
SequenceWait WaitFrames::MakeWait() const { return {.kind = SequenceWait::Kind::Frames, .frames = frames}; }
SequenceWait EndOfFrame::MakeWait() const { return {.kind = SequenceWait::Kind::EndOfFrame}; }
SequenceWait WaitUntil::MakeWait() const {
    return {.kind = SequenceWait::Kind::Until, .until = condition, .untilValue = true};
}
SequenceWait WaitWhile::MakeWait() const {
    return {.kind = SequenceWait::Kind::Until, .until = condition, .untilValue = false};
}

std::shared_ptr<SequenceState> SequenceHandle::Live() const {
    auto s = state_.lock();
    // A handle of generation 0 gets nothing from a state recycled to generation 1, even while that
    // state runs another sequence.
    return s && s->generation == generation_ ? s : nullptr;
}

bool SequenceHandle::IsRunning() const {
    auto s = Live();
    return s && !s->finished;
}

void SequenceHandle::Stop() {
    if (auto s = Live()) SequenceScheduler::Get().Stop(s);
    state_.reset();
}

namespace {
// Free lists of coroutine frames by size class (64-byte steps up to 4 KiB). Frames are made and freed
// on the main thread only.
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kFrameClasses = 64;
struct FreeFrame {
    FreeFrame* next;
};
FreeFrame* g_freeFrames[kFrameClasses] = {};
}  // namespace

// Under AddressSanitizer frames are plain allocations, so a frame used after its sequence ended is caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;
#else
constexpr bool kPoolFrames = true;
#endif

void* Sequence::promise_type::operator new(std::size_t size) {
    if (!kPoolFrames) return ::operator new(size);
    // Rounds up so that every block in a list fits any size of its class: 200 bytes give class 4,
    // a 256-byte block. The last class, 63, holds up to 4032 bytes; larger frames go to the heap.
    const std::size_t cls = (size + kFrameStep - 1) / kFrameStep;
    if (cls >= kFrameClasses) return ::operator new(size);
    if (FreeFrame* f = g_freeFrames[cls]) {
        g_freeFrames[cls] = f->next;
        return f;
    }
    return ::operator new(cls * kFrameStep);
}

void Sequence::promise_type::operator delete(void* p, std::size_t size) noexcept {
    if (!kPoolFrames) {
        ::operator delete(p);
        return;
    }
    // Must match the class computed in operator new, or a block would land in a list of another
    // size.
    const std::size_t cls = (size + kFrameStep - 1) / kFrameStep;
    if (cls >= kFrameClasses) {
        ::operator delete(p);
        return;
    }
    auto* f = static_cast<FreeFrame*>(p);
    f->next = g_freeFrames[cls];
    g_freeFrames[cls] = f;
}

SequenceScheduler& SequenceScheduler::Get() {
    static SequenceScheduler scheduler;
    return scheduler;
}

SequenceHandle SequenceScheduler::Start(Component* host, Sequence&& sequence) {
    Sequence::Handle root = sequence.release();
    if (!root) return {};
    if (!host || !host->gameObject() || !host->gameObject()->activeInHierarchy()) {
        root.destroy();
        return {};
    }
    std::shared_ptr<SequenceState> state;
    if (!spare_.empty()) {
        state = std::move(spare_.back());
        spare_.pop_back();
    } else {
        state = std::make_shared<SequenceState>();
    }
    state->host = host;
    state->hostLife = host->life();
    state->root = root;
    state->current = root;
    root.promise().root = state.get();
    // Listed before the first step, so a StopAll made inside that step finds it.
    states_.push_back(state);
    const uint32_t generation = state->generation;
    Resume(state);
    return SequenceHandle{state, generation};
}

void SequenceScheduler::Finish(SequenceState& state) {
    state.finished = true;
    // A coroutine cannot be destroyed while it executes, so a running one is only marked and
    // Resume frees it. Destroying the root also frees nested sequences, which are owned by the
    // frames awaiting them.
    if (state.root && !state.running) {
        state.root.destroy();
        state.root = {};
    }
}

void SequenceScheduler::Stop(const std::shared_ptr<SequenceState>& state) {
    if (state && !state->finished) Finish(*state);
}

void SequenceScheduler::StopAll(const Component* host) {
    for (auto& s : states_)
        if (s->host == host && !s->finished) Finish(*s);
}

void SequenceScheduler::StopEverything() {
    for (auto& s : states_)
        if (!s->finished) Finish(*s);
    std::erase_if(states_, [](const auto& s) { return !s->running; });
    spare_.clear();
}

void SequenceScheduler::Recycle() {
    // Finished states go back to the spare list with a new generation, so handles to them read finished.
    for (auto& s : states_) {
        if (!s->finished || s->running) continue;
        SequenceState& st = *s;
        st.host = nullptr;
        st.hostLife.reset();
        st.root = {};
        st.current = {};
        st.wait = {};
        st.finished = false;
        ++st.generation;
        spare_.push_back(std::move(s));
    }
    std::erase_if(states_, [](const auto& s) { return s == nullptr; });
}

void SequenceScheduler::Resume(const std::shared_ptr<SequenceState>& state) {
    // Cleared before resuming, because the step records its next wait during the call.
    state->wait = {};
    state->running = true;
    state->current.resume();
    state->running = false;
    if (state->root.done()) {
        // Copied out first: the promise holding the error is freed with the frame. Rethrowing
        // comes last, when the state is already consistent.
        std::exception_ptr error = state->root.promise().error;
        state->finished = true;
        state->root.destroy();
        state->root = {};
        if (error) std::rethrow_exception(error);
    } else if (state->finished) {
        // Stopped from inside its own step: free it now that it is suspended.
        state->root.destroy();
        state->root = {};
    }
}

bool SequenceScheduler::IsDue(const SequenceState& s) const {
    const int frame = Time::frameCount();
    switch (s.wait.kind) {
        case SequenceWait::Kind::NextFrame:
            return frame > s.wait.setFrame;
        case SequenceWait::Kind::Seconds:
            return frame > s.wait.setFrame && Time::timeAsDouble() + kTimeEpsilon >= s.wait.resumeTime;
        case SequenceWait::Kind::Frames:
            // A wait of 3 begun in frame 10 is due in frame 13; zero or less counts as 1.
            return frame >= s.wait.setFrame + std::max(1, s.wait.frames);
        case SequenceWait::Kind::Until:
            return frame > s.wait.setFrame && (!s.wait.until || s.wait.until() == s.wait.untilValue);
        default:
            return false;
    }
}

void SequenceScheduler::RunUpdatePhase() {
    // A resumed step may start sequences and grow states_, so the loop walks a copy.
    snapshot_.assign(states_.begin(), states_.end());
    for (auto& s : snapshot_) {
        if (s->finished || s->running) continue;
        // The shared life record is tested first because host may dangle. An inactive host ends
        // the sequence; it does not pause it.
        if (!s->hostLife->alive || !s->host->gameObject()->activeInHierarchy()) {
            Finish(*s);
            continue;
        }
        if (IsDue(*s)) Resume(s);
    }
    snapshot_.clear();
    Recycle();
}

void SequenceScheduler::RunEndOfFramePhase() {
    // A sequence that waits for the end of the frame again is resumed at the end of the next one.
    snapshot_.assign(states_.begin(), states_.end());
    const int frame = Time::frameCount();
    for (auto& s : snapshot_) {
        if (s->finished || s->running || s->wait.kind != SequenceWait::Kind::EndOfFrame) continue;
        if (!s->hostLife->alive || !s->host->gameObject()->activeInHierarchy()) {
            Finish(*s);
            continue;
        }
        // Unlike NextFrame, a wait begun earlier in this same frame is due now.
        if (s->wait.setFrame <= frame) Resume(s);
    }
    snapshot_.clear();
    Recycle();
}

size_t SequenceScheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(states_.begin(), states_.end(), [](const auto& s) { return !s->finished; }));
}
