/*
 * Tests coroutine sequences that a component starts and the frame loop carries on. StartSequence
 * runs the body at once up to its first wait; later frames resume it when its seconds, frame,
 * condition or inner sequence is done. The helpers write frame numbers or markers to a log owned
 * by the test and passed by reference, so that log must outlive the sequence. Frames(n) moves time
 * on by 0.02 s a frame.
 */
#include <vector>

#include "tests/support/RuntimeFixture.h"

namespace {
class Host : public Component {};

class SequenceTest : public RuntimeFixture {
protected:
    Host* MakeHost() { return GameObject::Create("host")->AddComponent<Host>(); }
};

// A full run leaves three entries: the frame it starts in, the frame the wait ends in and the one
// after. The log's size therefore tells how far it got.
Sequence Steps(std::vector<int>& log, float seconds) {
    log.push_back(Time::frameCount());
    co_await WaitSeconds{seconds};
    log.push_back(Time::frameCount());
    co_await NextFrame{};
    log.push_back(Time::frameCount());
}

Sequence Inner(std::vector<int>& log) {
    log.push_back(10);
    co_await NextFrame{};
    log.push_back(11);
}

Sequence Outer(std::vector<int>& log) {
    log.push_back(1);
    co_await Inner(log);
    log.push_back(2);
    co_await Inner(log);
    log.push_back(3);
}
}  // namespace

TEST_F(SequenceTest, FirstStepRunsInsideStartAndWaitsCountFrames) {
    Host* h = MakeHost();
    Frames(1);  // frame 1
    std::vector<int> log;
    SequenceHandle handle = h->StartSequence(Steps(log, 3.0f));
    EXPECT_EQ(log, (std::vector<int>{1}));
    // Started in frame 1, the 3 s wait is due in frame 151. This stops at frame 150, one short of
    // it.
    Frames(149);
    EXPECT_EQ(log.size(), 1u);
    Frames(1);  // 150 frames of 0.02 s later
    EXPECT_EQ(log, (std::vector<int>{1, 151}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<int>{1, 151, 152}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(SequenceTest, ZeroWaitLastsUntilNextFrame) {
    Host* h = MakeHost();
    std::vector<int> log;
    // Even a wait of zero seconds suspends, so the second entry cannot come from inside
    // StartSequence.
    h->StartSequence(Steps(log, 0.0f));
    EXPECT_EQ(log.size(), 1u);
    Frames(1);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(SequenceTest, NestedSequencesRunInOrder) {
    Host* h = MakeHost();
    std::vector<int> log;
    h->StartSequence(Outer(log));
    EXPECT_EQ(log, (std::vector<int>{1, 10}));
    Frames(1);
    // One frame ends the first Inner (11), resumes Outer (2) and starts the second Inner (10); no
    // frame is lost at the joins.
    EXPECT_EQ(log, (std::vector<int>{1, 10, 11, 2, 10}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<int>{1, 10, 11, 2, 10, 11, 3}));
}

TEST_F(SequenceTest, StoppedByHandleDeactivationAndDestroy) {
    for (int way = 0; way < 3; ++way) {
        Host* h = MakeHost();
        std::vector<int> log;
        SequenceHandle handle = h->StartSequence(Steps(log, 0.1f));
        if (way == 0) handle.Stop();
        if (way == 1) h->gameObject()->SetActive(false);
        // A destroy takes effect only at the end of the next frame. The 0.1 s wait lasts 5 frames,
        // so the sequence is still cut off before it can log again.
        if (way == 2) GameObject::Destroy(h->gameObject());
        Frames(20);
        EXPECT_EQ(log.size(), 1u) << "way " << way;
        EXPECT_FALSE(handle.IsRunning()) << "way " << way;
        if (way == 1) {
            h->gameObject()->SetActive(true);
            Frames(20);
            EXPECT_EQ(log.size(), 1u) << "a reactivated host does not resume old sequences";
        }
    }
    Host* inactive = MakeHost();
    inactive->gameObject()->SetActive(false);
    std::vector<int> log;
    EXPECT_FALSE(inactive->StartSequence(Steps(log, 0.1f)).IsRunning());
    EXPECT_TRUE(log.empty()) << "nothing starts on an inactive host";
}

TEST_F(SequenceTest, EndOfFrameAndWaitUntil) {
    Host* h = MakeHost();
    bool flag = false;
    std::vector<int> log;
    // The data comes in as parameters because a coroutine keeps those in its own frame. Captures
    // would live in the lambda object, which is gone after this statement while the sequence still
    // runs.
    h->StartSequence([](std::vector<int>& log, bool& flag) -> Sequence {
        co_await EndOfFrame{};
        log.push_back(Time::frameCount());
        co_await WaitUntil{[&flag] { return flag; }};
        log.push_back(Time::frameCount());
    }(log, flag));
    Frames(1);
    EXPECT_EQ(log, (std::vector<int>{1}));
    Frames(3);
    // Set after frame 4, so the condition is first seen true in frame 5.
    flag = true;
    Frames(1);
    EXPECT_EQ(log, (std::vector<int>{1, 5}));
}

TEST_F(SequenceTest, SequenceCanStopItself) {
    Host* h = MakeHost();
    int steps = 0;
    // Declared first and passed by reference, because the first step runs before StartSequence has
    // returned the handle. It is filled in by the time the second step uses it.
    SequenceHandle handle;
    handle = h->StartSequence([](int& steps, SequenceHandle& self) -> Sequence {
        ++steps;
        co_await NextFrame{};
        ++steps;
        self.Stop();
        // The stop holds at this wait at the latest, so the last increment is never reached.
        co_await NextFrame{};
        ++steps;
    }(steps, handle));
    Frames(5);
    EXPECT_EQ(steps, 2);
}

TEST_F(SequenceTest, OldHandleDoesNotReachASequenceThatReusedItsState) {
    Host* h = MakeHost();
    std::vector<int> first, second;
    SequenceHandle old = h->StartSequence(Steps(first, 0.0f));
    Frames(3);
    ASSERT_FALSE(old.IsRunning());
    SequenceHandle next = h->StartSequence(Steps(second, 1.0f));  // takes the finished state over
    EXPECT_FALSE(old.IsRunning());
    // The old handle must not match the new sequence, or this call would stop it.
    old.Stop();
    EXPECT_TRUE(next.IsRunning()) << "stopping a finished sequence's handle leaves others alone";
    EXPECT_FALSE(old == next);
    // The 1 s wait takes 50 frames and the step after it one more, so 60 are enough for all three
    // entries.
    Frames(60);
    EXPECT_EQ(second.size(), 3u);
}
