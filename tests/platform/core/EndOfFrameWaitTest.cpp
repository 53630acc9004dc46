#include <functional>
#include <string>
#include <vector>

#include "platform/core/SceneManager.h"
#include "tests/support/RuntimeFixture.h"

namespace {
// A component that hands each of its lifecycle moments to the test.
class Hooked : public Component {
public:
    std::function<void(Hooked*)> onStart, onUpdate, onLateUpdate, onDestroy, onEnable;
    void Start() override {
        if (onStart) onStart(this);
    }
    void Update() override {
        if (onUpdate) onUpdate(this);
    }
    void LateUpdate() override {
        if (onLateUpdate) onLateUpdate(this);
    }
    void OnEnable() override {
        if (onEnable) onEnable(this);
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy(this);
    }
};

class RenderHook : public RuntimeSystem {
public:
    std::function<void()> onRender;
    void OnRender() override {
        if (onRender) onRender();
    }
};

Sequence AwaitEndOfFrame(int& resumedIn) {
    co_await EndOfFrame{};
    resumedIn = Time::frameCount();
}

class EndOfFrameWaitTest : public RuntimeFixture {
protected:
    void TearDown() override {
        Runtime::Get().RemoveSystem(&render);
        RuntimeFixture::TearDown();
    }
    Hooked* MakeHost(const std::string& name = "host") {
        return GameObject::Create(name)->AddComponent<Hooked>();
    }

public:
    // Starts the wait on `host` once, from wherever the test calls this.
    void StartWait(Component* host) {
        if (started) return;
        started = true;
        startedIn = Time::frameCount();
        host->StartSequence(AwaitEndOfFrame(resumedIn));
    }
    RenderHook render;
    bool started = false;
    int startedIn = -1;
    int resumedIn = -1;
};
}  // namespace

// Wherever in a frame (or between frames) an end-of-frame wait begins, it goes on at the end of that
// frame or, when that frame's end has passed, at the end of the next one.
TEST_F(EndOfFrameWaitTest, AWaitBegunAnywhereInAFrameResumes) {
    enum class Where { BetweenFrames, Start, Update, LateUpdate, Render, EndOfFrame, Destroy, SceneLoad };
    const std::vector<std::pair<Where, const char*>> places = {
        {Where::BetweenFrames, "between frames"},
        {Where::Start, "Start"},
        {Where::Update, "Update"},
        {Where::LateUpdate, "LateUpdate"},
        {Where::Render, "rendering"},
        {Where::EndOfFrame, "end of frame"},
        {Where::Destroy, "a destroy"},
        {Where::SceneLoad, "a scene load"},
    };
    for (const auto& [where, name] : places) {
        SCOPED_TRACE(name);
        Runtime::Get().RemoveSystem(&render);
        render.onRender = nullptr;
        ResetProcessState();
        started = false;
        resumedIn = startedIn = -1;
        Hooked* host = MakeHost();
        Frames(2);
        switch (where) {
            case Where::BetweenFrames:
                StartWait(host);
                break;
            case Where::Start:
                MakeHost("late")->onStart = [this](Hooked* h) { StartWait(h); };
                break;
            case Where::Update:
                host->onUpdate = [this](Hooked* h) { StartWait(h); };
                break;
            case Where::LateUpdate:
                host->onLateUpdate = [this](Hooked* h) { StartWait(h); };
                break;
            case Where::Render:
                Runtime::Get().AddSystem(&render);
                render.onRender = [this, host] { StartWait(host); };
                break;
            case Where::EndOfFrame:
                host->StartSequence([](EndOfFrameWaitTest* t, Hooked* h) -> Sequence {
                    co_await EndOfFrame{};
                    t->StartWait(h);
                }(this, host));
                break;
            case Where::Destroy: {
                Hooked* doomed = MakeHost("doomed");
                doomed->onDestroy = [this, host](Hooked*) { StartWait(host); };
                GameObject::Destroy(doomed->gameObject());
                break;
            }
            case Where::SceneLoad:
                SceneManager::RegisterScene("EndOfFrameScene", [this] {
                    StartWait(GameObject::Create("in scene")->AddComponent<Hooked>());
                });
                SceneManager::LoadScene("EndOfFrameScene");
                break;
        }
        Frames(3);
        ASSERT_TRUE(started);
        EXPECT_NE(resumedIn, -1) << "the wait begun in frame " << startedIn << " never went on";
        EXPECT_LE(resumedIn, startedIn + 1);
    }
}

// A wait cut off by a reset of the runtime (between tests), by its host's end or by a paused world:
// the first two stop it, so its handle reads finished and a caller that restarts a finished wait
// starts anew; a paused world holds it until the world goes on.
TEST_F(EndOfFrameWaitTest, AWaitCutOffIsStoppedOrHeldNeverLeftHanging) {
    Hooked* host = MakeHost();
    Frames(30);
    int resumed = -1;
    SequenceHandle cut = host->StartSequence(AwaitEndOfFrame(resumed));
    ResetProcessState();  // the frame clock starts again from 0
    EXPECT_FALSE(cut.IsRunning()) << "stopped by the reset";
    host = MakeHost();
    SequenceHandle fresh = host->StartSequence(AwaitEndOfFrame(resumed));
    Frames(1);
    EXPECT_EQ(resumed, 1) << "a wait begun after the reset goes on at the end of its first frame";
    EXPECT_FALSE(fresh.IsRunning());

    int ends = 0;
    SequenceHandle orphan = host->StartSequence([](int& ends) -> Sequence {
        while (true) {
            co_await EndOfFrame{};
            ++ends;
        }
    }(ends));
    // The destroy comes after the frame's end-of-frame waits, which still go on in that frame.
    GameObject::Destroy(host->gameObject());
    Frames(3);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(orphan.IsRunning()) << "stopped with its host";
    resumed = -1;

    Hooked* ad = MakeHost("advert");
    Hooked* game = MakeHost("game");
    Runtime::Get().PauseWorld(ad->gameObject());
    SequenceHandle held = game->StartSequence(AwaitEndOfFrame(resumed));
    Frames(5);
    EXPECT_TRUE(held.IsRunning()) << "held while the world is paused";
    Runtime::Get().ResumeWorld();
    Frames(1);
    EXPECT_EQ(resumed, Time::frameCount()) << "goes on at the end of the first frame after";
}
