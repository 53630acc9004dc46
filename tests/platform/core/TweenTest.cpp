/*
 * Tests tweens, which change a position, scale or alpha over several frames: easing, delays,
 * sequences, kills, loops, paths and delayed calls. A test starts a tween on a target, steps time
 * with Frames(n) at 0.02 s a frame and checks the value part way and at the end. OnComplete
 * callbacks set flags, count or log, which shows whether and in what order things finished.
 */
#include <string>
#include <vector>

#include "platform/core/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/ui/UiTestHelpers.h"

namespace {
class TweenTest : public UiFixture {
protected:
    RectTransform* Rt(const std::string& name = "t") { return GameObject::Create(name)->transform(); }
};

struct EaseCase {
    Ease ease;
    float half;  // value at t = 0.5
};
}  // namespace

TEST_F(TweenTest, EasesRunFromZeroToOneWithTheirShapes) {
    // The middle values follow from the curves: in-quad is 0.5² = 0.25, out-quad 1 − 0.25 = 0.75,
    // in-cubic 0.5³ = 0.125. In-back dips below zero and out-back mirrors it above one, so an
    // eased value may leave the range 0 to 1.
    const EaseCase cases[] = {
        {Ease::Linear, 0.5f},     {Ease::InQuad, 0.25f},       {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},  {Ease::InCubic, 0.125f},     {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f}, {Ease::InBack, -0.0876975f}, {Ease::OutBack, 1.0876975f},
        {Ease::InOutBack, 0.5f},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // Both ends are compared exactly, because a tween has to land on its end value without a
        // rounding error.
        EXPECT_EQ(TweenEase::Evaluate(c.ease, 0), 0);
        EXPECT_EQ(TweenEase::Evaluate(c.ease, 1), 1);
        EXPECT_NEAR(TweenEase::Evaluate(c.ease, 0.5f), c.half, 1e-5f);
    }
    float peak = 0;
    // The curve peaks somewhere between its ends, so 101 samples are searched for the highest
    // value.
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, TweenEase::Evaluate(Ease::OutBack, i / 100.0f));
    EXPECT_NEAR(peak, 1.1f, 0.01f) << "out-back overshoots by about a tenth";
}

TEST_F(TweenTest, TweensReachTheirEndValuesAtTheirEndTimes) {
    RectTransform* rt = Rt();
    bool done = false;
    Tweener t = Tween::AnchorPos(rt, {100, 50}, 0.2f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    Frames(5);
    EXPECT_NEAR(rt->anchoredPosition.x, 50, 1e-3f) << "half way after half the time";
    // Nine frames make 0.18 s, so the tween must still be running; the tenth ends it.
    Frames(4);
    EXPECT_FALSE(done);
    EXPECT_TRUE(t.IsActive());
    Frames(1);  // 10 frames of 0.02 s
    EXPECT_EQ(rt->anchoredPosition, Vector2(100, 50));
    EXPECT_TRUE(done);
    EXPECT_FALSE(t.IsActive());
    Frames(3);
    EXPECT_EQ(rt->anchoredPosition, Vector2(100, 50));
}

TEST_F(TweenTest, DelayWaitsAndFromShowsTheStartAtOnce) {
    RectTransform* rt = Rt();
    rt->localScale = {2, 2, 1};
    // From replaces the current scale of 2 as the start. The delay takes frames 1 to 5 and the
    // motion frames 6 to 15, so after 10 frames the ease is at its middle, about 1.088.
    Tween::Scale(rt, Vector3{1, 1, 1}, 0.2f).From(Vector3::zero()).SetDelay(0.1f).SetEase(Ease::OutBack);
    EXPECT_EQ(rt->localScale, Vector3::zero()) << "the start value is shown before the delay";
    Frames(5);
    EXPECT_EQ(rt->localScale, Vector3::zero()) << "nothing moves during the delay";
    Frames(5);
    EXPECT_GT(rt->localScale.x, 1.0f) << "out-back overshoots before the end";
    Frames(5);
    EXPECT_EQ(rt->localScale, Vector3(1, 1, 1));
}

TEST_F(TweenTest, SequencesRunStepsInOrderEvenWhenAFramePassesSeveral) {
    RectTransform* a = Rt("a");
    CanvasGroup* g = GameObject::Create("g")->AddComponent<CanvasGroup>();
    std::vector<std::string> log;
    Tweener seq = Tween::NewSequence();
    // Join starts together with the step before it, and the next append follows the longer of the
    // two. The move runs from 0 to 0.1 s, the fade from 0 to 0.2, the interval to 0.3 and the
    // scale to 0.4.
    seq.AppendCallback([&] { log.push_back("start"); })
        .Append(Tween::AnchorPos(a, {10, 0}, 0.1f).OnComplete([&] { log.push_back("move"); }))
        .Join(Tween::Alpha(g, 0, 0.2f).OnComplete([&] { log.push_back("fade"); }))
        .AppendInterval(0.1f)
        .AppendCallback([&] { log.push_back("after interval"); })
        .Append(Tween::Scale(a, 3.0f, 0.1f).OnComplete([&] { log.push_back("scale"); }));
    seq.OnComplete([&] { log.push_back("sequence"); });
    EXPECT_NEAR(seq.Duration(), 0.4f, 1e-5f)
        << "the join runs alongside; the interval follows the longer one";
    Frames(5);  // 0.1 s
    EXPECT_EQ(log, (std::vector<std::string>{"start", "move"}));
    // At half time out-quad has covered 0.75 of the way from 1 to 0, which leaves 0.25.
    EXPECT_NEAR(g->alpha, 0.25f, 0.02f) << "the joined fade is half way (out-quad)";
    Frames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "move", "fade", "after interval"}));
    Frames(5);
    // The last step's own callback comes before that of the whole sequence.
    EXPECT_EQ(log,
              (std::vector<std::string>{"start", "move", "fade", "after interval", "scale", "sequence"}));
    EXPECT_EQ(a->localScale, Vector3(3, 3, 3));

    // One long frame passes every step: they still happen in their order.
    log.clear();
    a->anchoredPosition = {};
    Tweener quick = Tween::NewSequence();
    // The two moves of 0.01 s add up to a single frame of 0.02 s.
    quick.Append(Tween::AnchorPos(a, {5, 0}, 0.01f).OnComplete([&] { log.push_back("1"); }))
        .AppendCallback([&] { log.push_back("2"); })
        .Append(Tween::AnchorPos(a, {9, 0}, 0.01f).OnComplete([&] { log.push_back("3"); }));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(a->anchoredPosition, Vector2(9, 0));
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletes) {
    RectTransform* rt = Rt();
    int completes = 0;
    Tweener t = Tween::AnchorPos(rt, {100, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    Frames(10);
    // A plain Kill leaves the value where it is and skips OnComplete. Ten of 50 frames have
    // passed, so x stays at 20.
    t.Kill();
    EXPECT_NEAR(rt->anchoredPosition.x, 20, 1e-3f);
    Frames(60);
    EXPECT_NEAR(rt->anchoredPosition.x, 20, 1e-3f);
    EXPECT_EQ(completes, 0);

    Tweener u = Tween::AnchorPos(rt, {0, 0}, 1.0f).OnComplete([&] { ++completes; });
    Frames(2);
    // With true, Kill jumps to the end value and runs OnComplete. A second call finds the tween
    // finished and does nothing.
    u.Kill(true);
    EXPECT_EQ(rt->anchoredPosition, Vector2(0, 0));
    EXPECT_EQ(completes, 1);
    u.Kill(true);
    EXPECT_EQ(completes, 1) << "once only";
}

TEST_F(TweenTest, ATweenDiesWithItsTarget) {
    GameObject* go = GameObject::Create("target");
    bool completed = false;
    Tweener t = Tween::Scale(go->transform(), 0.0f, 0.5f).OnComplete([&] { completed = true; });
    // The sequence is the second case: it is not tied to the object itself, only its step is, and
    // it must still come to an end when that step is dropped.
    Tweener inSeq = Tween::NewSequence();
    inSeq.Append(Tween::AnchorPos(go->transform(), {1, 1}, 0.5f));
    Frames(2);
    GameObject::Destroy(go);
    // 40 frames are 0.8 s, well past the 0.5 s both would have taken.
    Frames(40);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(completed) << "removed silently";
    EXPECT_EQ(Tween::ActiveCount(), 0);
    EXPECT_FALSE(inSeq.IsActive()) << "a sequence of dead targets still ends";
}

TEST_F(TweenTest, LoopsYoyoAndReplayableSequences) {
    RectTransform* rt = Rt();
    // Two loops with Yoyo are one pass out and one back, each 0.1 s long.
    Tween::AnchorPos(rt, {10, 0}, 0.1f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Frames(5);
    EXPECT_NEAR(rt->anchoredPosition.x, 10, 1e-3f);
    Frames(5);
    EXPECT_NEAR(rt->anchoredPosition.x, 0, 1e-3f) << "there and back";

    int plays = 0;
    Tweener pop = Tween::NewSequence();
    // A finished tween is normally dropped; with auto-kill off it stays and can be restarted.
    pop.Append(Tween::Scale(rt, 1.0f, 0.1f)).Append(Tween::Scale(rt, 0.0f, 0.1f)).SetAutoKill(false);
    pop.OnComplete([&] { ++plays; });
    rt->localScale = Vector3::zero();
    // The two steps need 10 frames. The 2 extra ones show that it does not play again by itself.
    Frames(12);
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(rt->localScale, Vector3::zero());
    rt->localScale = Vector3::zero();
    pop.Restart();
    Frames(5);
    EXPECT_NEAR(rt->localScale.x, 1, 1e-4f) << "replayed from the beginning";
    Frames(7);
    EXPECT_EQ(plays, 2);
}

TEST_F(TweenTest, PathTweenPassesThroughItsPointsAtSteadySpeed) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = GameObject::Create("flyer", canvas->gameObject())->transform();
    rt->SetPosition({100, 100, 0});
    const std::vector<Vector3> points{{100, 100, 0}, {400, 600, 0}, {600, 200, 0}};
    bool arrived = false;
    Tween::Path(rt, points, 0.6f).SetEase(Ease::Linear).OnComplete([&] { arrived = true; });
    float nearest = 1e9f;
    Vector2 prev{100, 100};
    std::vector<float> steps;
    // 0.6 s at 0.02 s a frame is exactly 30 frames, so the flyer arrives in the last pass.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        const Vector2 p = rt->position();
        nearest = std::min(nearest, Vector2::Distance(p, {400, 600}));
        steps.push_back(Vector2::Distance(p, prev));
        prev = p;
    }
    EXPECT_TRUE(arrived);
    EXPECT_NEAR(rt->position().x, 600, 1e-3f);
    EXPECT_NEAR(rt->position().y, 200, 1e-3f);
    // The straight lines between the points measure about 583 + 447 = 1030, so a frame covers some
    // 34 units or more and need not land on the middle point itself.
    EXPECT_LT(nearest, 15) << "goes through the middle point";
    const auto [lo, hi] = std::minmax_element(steps.begin(), steps.end());
    // Giving both stretches equal time would already make a ratio of about 583 / 447 = 1.304 on
    // straight lines, so the limit calls for time shared out by length.
    EXPECT_LT(*hi / *lo, 1.3f) << "about the same distance every frame";
}

TEST_F(TweenTest, DelayedCallsAndKillAllByTarget) {
    GameObject* a = GameObject::Create("a");
    int calls = 0;
    Tween::DelayedCall(0.1f, [&] { ++calls; });
    Tween::DelayedCall(
        0.1f, [&] { ++calls; }, a);
    Tween::Scale(a->transform(), 2.0f, 1.0f);
    // Only the scale tween has the transform as its target. The delayed call tied to the game
    // object is not matched, so both calls still come.
    EXPECT_EQ(Tween::KillAll(a->transform()), 1);
    Frames(5);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(a->transform()->localScale, Vector3(1, 1, 1));
}
