/*
 * Checks the timing, path and object reuse of EffectManager flights frame by frame. A probe
 * component on the flown objects writes position and frame to a shared log when it is disabled,
 * which is how a landing is seen from outside. Tests ask for flights, step the runtime's 0.02 s
 * frames and compare the log, the callbacks' frames and the pool count. A flight without delay
 * appears one frame after the call and lands its duration later, and frame numbers in the tests
 * are counted on that basis. The log is global and has to be reset before it can be read for a new
 * case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "audio/EffectManager.h"
#include "platform/core/ObjectGenerator.h"
#include "platform/core/Tween.h"
#include "platform/core/TweenEase.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/RuntimeFixture.h"

namespace {
// What the probe objects saw; reset by the fixture.
struct ProbeLog {
    int builds = 0;
    // Filled in step with landedFrame: the same index in both lists is the same landing.
    std::vector<Vector3> landedAt;
    std::vector<int> landedFrame;
};
ProbeLog g_log;

// Sits on every probe object; being put back in the pool deactivates it while it is still where it landed.
class EffectProbe : public Component {
public:
    // Runs on a deactivation for whatever reason, not just on landing, so a test that switches a
    // probe off itself would add an entry.
    void OnDisable() override {
        g_log.landedAt.push_back(transform()->position());
        g_log.landedFrame.push_back(Time::frameCount());
    }
};

// The template name is what Pooled and Flying search for, so the three must be changed together;
// the name "built" given to the new object is not used for finding it.
const ObjectTemplate* ProbeTemplate() {
    return ObjectGenerator::RegisterTemplate("EffectProbe", [](GameObject* parent) {
        ++g_log.builds;
        GameObject* o = GameObject::Create("built", parent);
        o->transform()->sizeDelta = {40, 40};
        o->AddComponent<EffectProbe>();
        return o;
    });
}

class AudioEffectManagerTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Tween::Init();
        // Clears the build count and both landing lists, which would otherwise carry over from the
        // test before.
        g_log = {};
    }

    static EffectManager* Effects() { return EffectManager::Instance(); }
    static int Pooled() { return ObjectGenerator::Instance()->PooledCount("EffectProbe"); }
    // Probe objects currently out of the pool.
    static std::vector<GameObject*> Flying() {
        std::vector<GameObject*> out;
        RectTransform* parent = Effects()->effectParent.get();
        // There may be no parent yet, for instance before a first flight has started; that counts
        // as nothing flying.
        if (!parent) return out;
        for (const auto& child : parent->gameObject()->children())
            if (child->name() == "EffectProbe" && child->activeSelf()) out.push_back(child.get());
        return out;
    }
    // A callback that records the frame it ran in.
    static std::function<void()> Recorder(std::vector<int>& frames) {
        // Holds a reference to the caller's list, so the list must outlive the flight and must not
        // be moved while the flight is under way.
        return [&frames] { frames.push_back(Time::frameCount()); };
    }
    // Steps frames until the condition holds (at most limit frames); returns the frames stepped.
    template <class F>
    static int StepUntil(F done, int limit = 200) {
        // The condition is tested before the first step, so 0 comes back when it already holds.
        // Reaching the limit raises no failure here; callers have to check the outcome themselves.
        int n = 0;
        while (!done() && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }
};

// Points are fractions of the screen: 0.8 × 720 = 576 and 0.5 × 1280 = 640 give kMiddlePx. The
// pixel constants below are written out by hand and must be changed along with the path.
const std::vector<Vector3> kPath = {{0.25f, 0.1f, 0}, {0.8f, 0.5f, 0}, {0.5f, 0.9f, 0}};
// kPath in screen pixels on the fixture's 720 × 1280 screen.
const Vector3 kStartPx{180, 128, 0}, kMiddlePx{576, 640, 0}, kEndPx{360, 1152, 0};

void ExpectNearPoint(Vector3 got, Vector3 want, float tolerance = 0.01f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}
}  // namespace

TEST_F(AudioEffectManagerTest, FlightAppearsAtItsStartNextFrameAndLandsOnItsEndAfterTheDuration) {
    std::vector<int> called;
    Effects()->PlayEffect(ProbeTemplate(), kPath, 0.5f, 0, Ease::InCubic, Recorder(called));
    EXPECT_EQ(Effects()->PlayingCount(), 1);
    // The flight already counts as playing at this point, although no object has been built or
    // taken for it.
    EXPECT_EQ(g_log.builds, 0) << "nothing is taken before the first frame";

    Frames(1);
    const int startFrame = Time::frameCount();
    std::vector<GameObject*> flying = Flying();
    ASSERT_EQ(flying.size(), 1u);
    ExpectNearPoint(flying[0]->transform()->position(), kStartPx);

    // Passes through the middle control point on the way: no frame may be further from it than the
    // distance covered in the fastest frame.
    float nearestMiddle = 1e9f, longestStep = 0;
    Vector3 last = flying[0]->transform()->position();
    // The frame limit ends the loop if the callback never comes; the size check after it then
    // reports the failure.
    while (called.empty() && Time::frameCount() < startFrame + 100) {
        Frames(1);
        const Vector3 now = flying[0]->transform()->position();
        // In the landing frame the object is already back in the pool, so its position is left out
        // of the two measurements.
        if (!called.empty()) break;
        nearestMiddle = std::min(nearestMiddle, Vector2::Distance(now, kMiddlePx));
        longestStep = std::max(longestStep, Vector2::Distance(now, last));
        last = now;
    }
    ASSERT_EQ(called.size(), 1u);
    EXPECT_LE(nearestMiddle, longestStep);
    // 0.5 s on the 0.02 s clock after the frame it appeared in.
    EXPECT_EQ(called[0] - startFrame, 25);
    ASSERT_EQ(g_log.landedAt.size(), 1u);
    ExpectNearPoint(g_log.landedAt[0], kEndPx);
    EXPECT_EQ(g_log.landedFrame[0], called[0]) << "back in the pool in the frame the callback runs";
}

TEST_F(AudioEffectManagerTest, LandedObjectIsBackInThePoolAndTheCallbackRanOnce) {
    int calls = 0;
    bool pooledWhenCalled = false;
    Effects()->PlayEffect(ProbeTemplate(), kPath, 0.3f, 0.1f, Ease::Linear, [&] {
        ++calls;
        // Read inside the callback, because after the two seconds the object would be in the pool
        // whichever of the two came first.
        pooledWhenCalled = Pooled() == 1;
    });
    Seconds(2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(pooledWhenCalled) << "the object is returned before the caller hears of the arrival";
    EXPECT_EQ(Pooled(), 1);
    EXPECT_TRUE(Flying().empty());
    EXPECT_EQ(Effects()->PlayingCount(), 0);
    EXPECT_EQ(g_log.builds, 1);
}

// A straight path is walked at constant speed, so the distance covered follows the ease exactly.
struct EaseCase {
    Ease ease;
    const char* name;
};
// GoogleTest finds this overload by the argument's type and prints the ease's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const EaseCase& c, std::ostream* os) {
    *os << c.name;
}
class AudioEffectManagerEaseTest : public AudioEffectManagerTest,
                                   public ::testing::WithParamInterface<EaseCase> {};

TEST_P(AudioEffectManagerEaseTest, ProgressAlongThePathFollowsTheEaseOverTheDuration) {
    const Ease ease = GetParam().ease;
    constexpr float kDuration = 0.4f;
    // The path is level and runs from 0.1 × 720 = 72 to 0.9 × 720 = 648 pixels, a stretch of 576.
    // Halfway in time, at k = 10, Linear expects 72 + 288 = 360 and InCubic 72 + 576 × 0.125 =
    // 144.
    Effects()->PlayEffect(ProbeTemplate(), {{0.1f, 0.5f, 0}, {0.9f, 0.5f, 0}}, kDuration, 0, ease);
    Frames(1);
    ASSERT_EQ(Flying().size(), 1u);
    RectTransform* rt = Flying()[0]->transform();
    // Stops at 19 because frame 0.4 / 0.02 = 20 is the landing, after which the object is in the
    // pool and only the log still has its position.
    for (int k = 1; k < 20; ++k) {
        Frames(1);
        const float expected =
            72 + 576 * TweenEase::Evaluate(ease, static_cast<float>(k) * 0.02f / kDuration);
        EXPECT_NEAR(rt->position().x, expected, 0.5f) << "frame " << k;
        EXPECT_NEAR(rt->position().y, 640, 0.01f);
    }
    Frames(1);
    ASSERT_EQ(g_log.landedAt.size(), 1u);
    EXPECT_NEAR(g_log.landedAt[0].x, 648, 0.01f);
}

// The last argument turns each case into part of the test's name. GoogleTest accepts only letters,
// digits and underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(Eases, AudioEffectManagerEaseTest,
                         ::testing::Values(EaseCase{Ease::Linear, "Linear"},
                                           EaseCase{Ease::InCubic, "InCubic"},
                                           EaseCase{Ease::OutQuad, "OutQuad"},
                                           EaseCase{Ease::InOutSine, "InOutSine"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both flights start in the same frame, so the second cannot borrow the object of the first; each
// has to build its own and give it back.
TEST_F(AudioEffectManagerTest, TwoFlightsAtOnceUseTwoObjectsAndBothReturn) {
    int calls = 0;
    Effects()->PlayEffect(ProbeTemplate(), kPath, 0.4f, 0, Ease::Linear, [&] { ++calls; });
    Effects()->PlayEffect(ProbeTemplate(), kPath, 0.4f, 0, Ease::Linear, [&] { ++calls; });
    Frames(1);
    const std::vector<GameObject*> flying = Flying();
    ASSERT_EQ(flying.size(), 2u);
    EXPECT_NE(flying[0], flying[1]);
    EXPECT_EQ(Effects()->PlayingCount(), 2);
    Seconds(1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Pooled(), 2);
    EXPECT_EQ(Effects()->PlayingCount(), 0);
}

TEST_F(AudioEffectManagerTest, StaggeredFlightsStartAndArriveInTurnEachCallingBackOnce) {
    // The jewel fly-in: five jewels 0.06 s apart, 0.6 s each, cubic ease-in.
    std::vector<std::vector<int>> calls(5);
    // The callbacks keep references to the inner lists, so the outer vector is given its full size
    // beforehand. Growing it during the loop would move the lists away from under them.
    for (int i = 0; i < 5; ++i)
        Effects()->PlayEffect(ProbeTemplate(), kPath, 0.6f, static_cast<float>(i) * 0.06f, Ease::InCubic,
                              Recorder(calls[static_cast<size_t>(i)]));
    std::vector<int> inFlight;  // index 0 is frame 1
    // Waiting flights are included in PlayingCount, so the loop does not end before the last jewel
    // has set off.
    while (Effects()->PlayingCount() > 0 && Time::frameCount() < 200) {
        Frames(1);
        inFlight.push_back(static_cast<int>(Flying().size()));
    }
    // Delay 0 flies from the next frame, the others from the first frame at or after their delay:
    // frames 1, 3, 6, 9 and 12.
    const int appears[5] = {1, 3, 6, 9, 12};
    // The checks below read up to frame 12, which is index 11.
    ASSERT_GE(inFlight.size(), 12u);
    for (int i = 0; i < 5; ++i) {
        // No jewel has landed by frame 12, as a flight takes 30 frames, so the number in the air
        // is the number started. For i = 1 that is two in frame 3 and, by the next check, still
        // one in frame 2.
        EXPECT_EQ(inFlight[static_cast<size_t>(appears[i] - 1)], i + 1) << "frame " << appears[i];
        if (appears[i] > 1) {
            EXPECT_EQ(inFlight[static_cast<size_t>(appears[i] - 2)], i) << "frame " << appears[i] - 1;
        }
    }
    // Each arrives the same time after it set off, in the order they set off.
    for (int i = 0; i < 5; ++i) {
        const std::vector<int>& mine = calls[static_cast<size_t>(i)];
        ASSERT_EQ(mine.size(), 1u) << "jewel " << i;
        // 0.6 / 0.02 = 30 frames is the lower bound. The check after it asks for the same flight
        // time as the first jewel's, whatever that was.
        EXPECT_GE(mine[0] - appears[i], 30) << "jewel " << i;
        EXPECT_EQ(mine[0] - appears[i], calls[0][0] - appears[0]) << "jewel " << i;
    }
    EXPECT_EQ(g_log.builds, 5);
    EXPECT_EQ(Pooled(), 5);
}

TEST_F(AudioEffectManagerTest, RepeatedFlightsReuseThePooledObjects) {
    int calls = 0;
    for (int round = 0; round < 10; ++round) {
        // The starts are one frame apart and a flight lasts ten, so all three overlap and a round
        // needs three objects at once.
        for (int i = 0; i < 3; ++i)
            Effects()->PlayEffect(ProbeTemplate(), kPath, 0.2f, static_cast<float>(i) * 0.02f, Ease::OutQuad,
                                  [&] { ++calls; });
        // The next round may begin only when the objects are back; starting earlier would force
        // new builds and spoil the count below.
        StepUntil([] { return Effects()->PlayingCount() == 0; });
    }
    EXPECT_EQ(calls, 30);
    EXPECT_EQ(g_log.builds, 3) << "no growth across rounds";
    EXPECT_EQ(Pooled(), 3);
    // Pooled objects have left the layer altogether and are not just hidden under it.
    EXPECT_EQ(Effects()->effectParent->gameObject()->childCount(), 0);
}

TEST_F(AudioEffectManagerTest, ACallbackMayStartTheNextFlightWhichTakesTheSameObject) {
    int landed = 0;
    std::function<void()> next = [&] {
        // The function passes itself on by reference, so it has to stay alive until the last
        // landing. Landings 1 to 3 start another flight and the fourth does not, which makes four
        // in all.
        if (++landed < 4) Effects()->PlayEffect(ProbeTemplate(), kPath, 0.1f, 0, Ease::Linear, next);
    };
    Effects()->PlayEffect(ProbeTemplate(), kPath, 0.1f, 0, Ease::Linear, next);
    StepUntil([&] { return landed == 4; });
    Frames(2);
    EXPECT_EQ(landed, 4);
    // One build is enough because the object goes back to the pool before the callback runs, so
    // the flight started there can take it.
    EXPECT_EQ(g_log.builds, 1);
    EXPECT_EQ(Pooled(), 1);
    EXPECT_EQ(Effects()->PlayingCount(), 0);
}

TEST_F(AudioEffectManagerTest, FlightsWithNothingToFlyStillCallBackOnceWhenTheyWouldStart) {
    struct Case {
        const char* name;
        const ObjectTemplate* effectObject;
        std::vector<Vector3> path;
    };
    // One case has a path but nothing to fly, the other an object but nowhere to fly it.
    const std::vector<Case> cases = {{"no template", nullptr, kPath}, {"no points", ProbeTemplate(), {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> called;
        const int before = Time::frameCount();
        Effects()->PlayEffect(c.effectObject, c.path, 0.5f, 0.1f, Ease::Linear, Recorder(called));
        Seconds(1);
        ASSERT_EQ(called.size(), 1u);
        // The delay is 0.1 / 0.02 = 5 frames. The 0.5 s duration is not waited out, which would
        // have made it about 30.
        EXPECT_EQ(called[0] - before, 5) << "at the end of the delay";
        EXPECT_EQ(Effects()->PlayingCount(), 0);
    }
    EXPECT_EQ(g_log.builds, 0);
}

TEST_F(AudioEffectManagerTest, ShortFlightsLandOnTheirLastPoint) {
    struct Case {
        const char* name;
        std::vector<Vector3> path;
        float duration, delay;
        int landsAfterFrames;  // counted from the frame of the call
    };
    // A single point still takes its full time: one frame to appear plus 0.4 / 0.02 = 20. With no
    // duration the object appears in frame 1 and lands in frame 2, and negative times are treated
    // as zero.
    const std::vector<Case> cases = {
        {"single point", {{0.5f, 0.5f, 0}}, 0.4f, 0, 1 + 20},
        {"zero duration", kPath, 0, 0, 2},
        {"negative duration and delay", kPath, -1, -1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture resets the log only once per test, while each case expects exactly one
        // landing in it.
        g_log = {};
        std::vector<int> called;
        const int before = Time::frameCount();
        Effects()->PlayEffect(ProbeTemplate(), c.path, c.duration, c.delay, Ease::OutQuad, Recorder(called));
        Seconds(1);
        ASSERT_EQ(called.size(), 1u);
        EXPECT_EQ(called[0] - before, c.landsAfterFrames);
        ASSERT_EQ(g_log.landedAt.size(), 1u);
        const Vector3 lastPx{c.path.back().x * 720, c.path.back().y * 1280, 0};
        ExpectNearPoint(g_log.landedAt[0], lastPx);
    }
    EXPECT_EQ(Effects()->PlayingCount(), 0);
}
