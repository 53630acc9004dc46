#pragma once
#include <memory>
#include <vector>

#include "platform/core/Sequence.h"

class Component;
struct ObjectLife;

struct SequenceState {
    Component* host = nullptr;
    std::shared_ptr<ObjectLife> hostLife;
    Sequence::Handle root;
    std::coroutine_handle<> current;
    SequenceWait wait;
    bool running = false;
    bool finished = false;
    uint32_t generation = 0;  // bumped when the state is reused, so old handles see it as finished
};

// Runs every started sequence at its point in the frame. Owned by the runtime.
class SequenceScheduler {
public:
    static SequenceScheduler& Get();

    SequenceHandle Start(Component* host, Sequence&& sequence);
    void Stop(const std::shared_ptr<SequenceState>& state);
    void StopAll(const Component* host);
    void StopEverything();

    // Resumes the sequences whose wait is over; called after the components' Update.
    void RunUpdatePhase();
    // Resumes the sequences waiting for the end of the frame.
    void RunEndOfFramePhase();

    size_t RunningCount() const;

private:
    void Resume(const std::shared_ptr<SequenceState>& state);
    void Finish(SequenceState& state);
    bool IsDue(const SequenceState& state) const;

    void Recycle();

    std::vector<std::shared_ptr<SequenceState>> states_;
    std::vector<std::shared_ptr<SequenceState>> snapshot_;
    std::vector<std::shared_ptr<SequenceState>> spare_;
};
