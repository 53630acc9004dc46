/*
 * Advances the program one frame at a time: Step settles the frame's length, runs systems,
 * components and sequences in a fixed order, and leaves queued destroys and scene loads to the
 * end. The component passes walk frameComponents_, a list of raw pointers that CollectComponents
 * rebuilds from the active objects. Objects handed to QueueDestroy are freed only after the last
 * pass, so the list can still be walked until then. A paused world narrows the list to one subtree
 * and holds back the clock and the sequences.
 */
#include "platform/core/Runtime.h"

#include <algorithm>
#include <chrono>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace {
int g_targetFrameRate = -1;
bool g_quitRequested = false;
int g_gcCount = 0;

double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Walks depth first, so a parent's components come before its children's. An inactive object hides
// its whole subtree.
void Collect(GameObject* o, std::vector<Component*>& out) {
    if (!o->activeSelf()) return;
    for (const auto& c : o->components())
        if (c->enabled()) out.push_back(c.get());
    for (const auto& child : o->children()) Collect(child.get(), out);
}
}  // namespace

Runtime& Runtime::Get() {
    static Runtime runtime;
    return runtime;
}

void Runtime::UseFixedClock(double frameTime) {
    fixedClock_ = true;
    // A zero or negative length falls back to 0.02, which also keeps StepSeconds from dividing by
    // zero.
    fixedFrameTime_ = frameTime > 0 ? frameTime : 0.02;
}

void Runtime::UseRealClock() {
    fixedClock_ = false;
    // A negative value means no frame has been measured yet, so the next Step uses 1/60 instead of
    // the gap since the real clock last ran.
    lastRealTime_ = -1;
}

double Runtime::FrameClockAgo(double secondsAgo) const {
    if (fixedClock_ || lastRealTime_ < 0) return Time::timeAsDouble();
    // If the last frame began at real time 10.00 with the game clock at 5.00, an event from 0.01
    // seconds ago read at 10.03 maps to 5.02.
    return Time::timeAsDouble() + (Now() - secondsAgo - lastRealTime_);
}

void Runtime::AddSystem(RuntimeSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}
void Runtime::RemoveSystem(RuntimeSystem* system) {
    std::erase(systems_, system);
}

void Runtime::PauseWorld(GameObject* keepRunning) {
    worldPaused_ = true;
    // Held weakly: if this object is destroyed during the pause, no component runs until
    // ResumeWorld.
    keepRunning_ = keepRunning;
}

void Runtime::ResumeWorld() {
    worldPaused_ = false;
    keepRunning_ = {};
}

void Runtime::CollectComponents() {
    frameComponents_.clear();
    if (worldPaused_) {
        if (GameObject* kept = keepRunning_.get()) Collect(kept, frameComponents_);
        return;
    }
    for (Scene* scene : SceneManager::LoadedScenes())
        for (const auto& root : scene->roots()) Collect(root.get(), frameComponents_);
}

void Runtime::StepSeconds(double seconds) {
    // Rounds to the nearest frame: 0.055 seconds at 0.02 is 2.75 frames and runs 3. A quotient
    // just under a whole number is not cut down.
    const int frames = static_cast<int>(seconds / fixedFrameTime_ + 0.5);
    StepFor(frames);
}

void Runtime::Step() {
    double dt = fixedFrameTime_;
    if (!fixedClock_) {
        const double now = Now();
        // A stall of 2 seconds counts as 0.1.
        dt = lastRealTime_ < 0 ? 1.0 / 60.0 : std::min(now - lastRealTime_, 0.1);
        lastRealTime_ = now;
    }
    // Read once, so the clock, the fixed-step time and the sequences agree for the whole frame
    // even if a callback pauses or resumes it. CollectComponents reads the live flag instead.
    const bool paused = worldPaused_;
    Time::Advance(dt, paused);
    Input::BeginFrame();
    // The system loops go by index because a callback may add a system, and growing the vector
    // would invalidate iterators.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnInput();
    Input::ApplyPushed();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnEarlyUpdate();

    fixedAccumulator_ += paused ? 0 : dt;
    const double fixedDt = Time::fixedDeltaTime();
    // With a fixed step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over. The small
    // tolerance keeps rounding error from delaying a step that is due.
    while (fixedAccumulator_ + 1e-9 >= fixedDt) {
        fixedAccumulator_ -= fixedDt;
        // Collected anew for each fixed step, so objects made or deactivated by the previous one
        // are taken into account. A component gets no FixedUpdate before its Start, which comes
        // later in the frame.
        CollectComponents();
        for (Component* c : frameComponents_)
            if (c->awoken_ && c->isActiveAndEnabled() && c->started_) c->FixedUpdate();
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFixedUpdate();
    }

    // This list serves Start, Update and LateUpdate; components created during those passes wait
    // for the next frame. Start has its own pass, so it has run for the active components listed
    // before the first Update.
    CollectComponents();
    for (Component* c : frameComponents_) {
        if (!c->started_ && c->awoken_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
    }
    for (Component* c : frameComponents_)
        if (c->started_ && c->isActiveAndEnabled()) c->Update();
    if (!paused) SequenceScheduler::Get().RunUpdatePhase();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnUpdate();
    for (Component* c : frameComponents_)
        if (c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnLateUpdate();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnRender();
    if (!paused) SequenceScheduler::Get().RunEndOfFramePhase();
    ProcessDestroys();
    SceneManager::ProcessPendingLoads();
    // Destroys and scene loads may have freed what these pointers refer to.
    frameComponents_.clear();
}

void Runtime::QueueDestroy(GameObject* object) {
    destroyObjects_.push_back(object);
}
void Runtime::QueueDestroy(Component* component) {
    destroyComponents_.push_back(component);
}

void Runtime::ProcessDestroys() {
    // Destroy callbacks may destroy more; keep going until nothing is queued.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Component*> comps;
        // Swapped out first, so requests made by the callbacks land in the emptied member and are
        // met by the next round of the outer loop.
        comps.swap(destroyComponents_);
        for (Component* c : comps) {
            GameObject* owner = c->gameObject();
            if (!IsAlive(owner) || owner->IsPendingDestroy()) continue;  // goes with its object
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            // Sequences hosted by the component must stop before it is freed below.
            SequenceScheduler::Get().StopAll(c);
            if (c->awoken_) c->OnDestroy();
            auto& list = owner->components_;
            auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
        }
        std::vector<GameObject*> objs;
        objs.swap(destroyObjects_);
        // A queued object inside another queued subtree is freed with it; keep only the topmost.
        std::vector<Ref<GameObject>> refs(objs.begin(), objs.end());
        // The weak handles were made before anything was freed, so an object already gone with an
        // earlier entry, or queued twice, reads as none.
        for (auto& r : refs) {
            GameObject* o = r.get();
            if (!o) continue;
            bool ancestorQueued = false;
            for (GameObject* p = o->parent(); p; p = p->parent())
                if (p->IsPendingDestroy()) ancestorQueued = true;
            if (!ancestorQueued) o->DestroyNow();
        }
    }
}

// Rebuilds and clears the list that Step walks, so it must be called between frames, not from a
// component callback. In a paused world only the kept subtree is told.
void Runtime::NotifyPause(bool paused) {
    CollectComponents();
    for (Component* c : frameComponents_)
        if (c->awoken_ && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
    frameComponents_.clear();
}

void Runtime::NotifyQuit() {
    if (quitNotified_) return;
    // Set before the hooks run, so a hook that calls back in does nothing. Shutdown arms it again.
    quitNotified_ = true;
    CollectComponents();
    for (Component* c : frameComponents_)
        if (c->awoken_ && c->isActiveAndEnabled()) c->OnApplicationQuit();
    frameComponents_.clear();
}

// Systems are reset while the scenes still exist. Registered systems, the clock mode and the
// target frame rate are kept.
void Runtime::Shutdown() {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnReset();
    SceneManager::UnloadAll();
    // The queued pointers may refer to objects that went with their scenes, so they are dropped,
    // not processed.
    destroyObjects_.clear();
    destroyComponents_.clear();
    SequenceScheduler::Get().StopEverything();
    Input::Reset();
    Time::Reset();
    fixedAccumulator_ = 0;
    quitNotified_ = false;
    ResumeWorld();
    g_quitRequested = false;
}

void Application::SetTargetFrameRate(int fps) {
    g_targetFrameRate = fps;
}
int Application::targetFrameRate() {
    return g_targetFrameRate;
}
void Application::Quit() {
    // Only raises a flag; the caller of Step has to look at quitRequested.
    g_quitRequested = true;
}
bool Application::quitRequested() {
    return g_quitRequested;
}
void Application::ClearQuitRequest() {
    g_quitRequested = false;
}
const char* Application::version() {
    return KEYFALL_VERSION;
}

void GC::Collect() {
    // Frees nothing and only counts the calls.
    ++g_gcCount;
}
int GC::collectCount() {
    return g_gcCount;
}
