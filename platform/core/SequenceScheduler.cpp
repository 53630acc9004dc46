#include "platform/core/SequenceScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace {
constexpr double kTimeEpsilon = 1e-7;
}

namespace sequence_detail {
void SetWait(SequenceState* root, std::coroutine_handle<> current, SequenceWait&& wait) {
    if (!root) return;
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

bool SequenceHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->finished;
}

void SequenceHandle::Stop() {
    if (auto s = state_.lock()) SequenceScheduler::Get().Stop(s);
    state_.reset();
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
    auto state = std::make_shared<SequenceState>();
    state->host = host;
    state->hostLife = host->life();
    state->root = root;
    state->current = root;
    root.promise().root = state.get();
    states_.push_back(state);
    Resume(state);
    return SequenceHandle{state};
}

void SequenceScheduler::Finish(SequenceState& state) {
    state.finished = true;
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
}

void SequenceScheduler::Resume(const std::shared_ptr<SequenceState>& state) {
    state->wait = {};
    state->running = true;
    state->current.resume();
    state->running = false;
    if (state->root.done()) {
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
            return frame >= s.wait.setFrame + std::max(1, s.wait.frames);
        case SequenceWait::Kind::Until:
            return frame > s.wait.setFrame && (!s.wait.until || s.wait.until() == s.wait.untilValue);
        default:
            return false;
    }
}

void SequenceScheduler::RunUpdatePhase() {
    snapshot_.assign(states_.begin(), states_.end());
    for (auto& s : snapshot_) {
        if (s->finished || s->running) continue;
        if (!s->hostLife->alive || !s->host->gameObject()->activeInHierarchy()) {
            Finish(*s);
            continue;
        }
        if (IsDue(*s)) Resume(s);
    }
    snapshot_.clear();
    std::erase_if(states_, [](const auto& s) { return s->finished && !s->running; });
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
        if (s->wait.setFrame <= frame) Resume(s);
    }
    snapshot_.clear();
    std::erase_if(states_, [](const auto& s) { return s->finished && !s->running; });
}

size_t SequenceScheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(states_.begin(), states_.end(), [](const auto& s) { return !s->finished; }));
}
