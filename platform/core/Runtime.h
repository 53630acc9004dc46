#pragma once
#include <functional>
#include <vector>

#include "platform/core/Object.h"

class Component;
class GameObject;

// A part of the platform that steps with the frame (tweens, pointer events, rendering).
class RuntimeSystem {
public:
    virtual ~RuntimeSystem() = default;
    virtual void OnInput() {}        // after input: input that makes input (keys as fingers) for this frame
    virtual void OnEarlyUpdate() {}  // after input, before the components' Update
    virtual void OnFixedUpdate() {}
    virtual void OnUpdate() {}      // after the components' Update and the sequences
    virtual void OnLateUpdate() {}  // after the components' LateUpdate
    virtual void OnRender() {}      // drawing the frame
    virtual void OnReset() {}       // everything is being unloaded
};

// The frame loop. Each Step is one frame:
//   input → input systems → early systems → fixed steps → Start → Update → sequences → systems → LateUpdate →
//   render → end-of-frame sequences → deferred destroys → scene loads.
class Runtime {
public:
    static Runtime& Get();

    // Fixed clock (headless and tests): every frame lasts exactly `frameTime` seconds.
    void UseFixedClock(double frameTime = 0.02);
    // Real clock (desktop): frames last as long as they take, capped so a stall does not jump the game.
    void UseRealClock();
    bool usesFixedClock() const { return fixedClock_; }
    // The frame clock's reading for a moment `secondsAgo` before now, for input events stamped by the
    // system when they arrived. The fixed clock has no real time to relate to: it reads the current frame.
    double FrameClockAgo(double secondsAgo) const;
    double fixedFrameTime() const { return fixedFrameTime_; }

    void Step();
    void StepFor(int frames) {
        for (int i = 0; i < frames; ++i) Step();
    }
    void StepSeconds(double seconds);

    void AddSystem(RuntimeSystem* system);
    void RemoveSystem(RuntimeSystem* system);

    // Pauses the world as a phone pauses an app under a full-screen advert: the game's clock stands still
    // and no component, sequence or fixed step of the game runs; only `keepRunning`'s objects step (the
    // advert itself). Input and the platform's systems still run. Resumed by ResumeWorld.
    void PauseWorld(GameObject* keepRunning);
    void ResumeWorld();
    bool worldPaused() const { return worldPaused_; }

    // The app went to the background (true) or came back (false); quit runs the quit hooks once.
    void NotifyPause(bool paused);
    void NotifyQuit();
    bool quitNotified() const { return quitNotified_; }

    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);

    // Unloads every scene and forgets all state: the end of the program, or between tests.
    void Shutdown();

private:
    void CollectComponents();
    void ProcessDestroys();

    bool fixedClock_ = true;
    double fixedFrameTime_ = 0.02;
    double fixedAccumulator_ = 0;
    double lastRealTime_ = -1;
    bool quitNotified_ = false;
    bool worldPaused_ = false;
    Ref<GameObject> keepRunning_;
    std::vector<RuntimeSystem*> systems_;
    std::vector<Component*> frameComponents_;
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
};

// Program-wide settings and notifications.
class Application {
public:
    static void SetTargetFrameRate(int fps);
    static int targetFrameRate();
    // Asks the program to end after the current frame; the quit hooks run before it ends.
    static void Quit();
    static bool quitRequested();
    static void ClearQuitRequest();
    static const char* version();
};

// Garbage collection is a no-op hook: memory is freed when objects are destroyed.
class GC {
public:
    static void Collect();
    static int collectCount();
};
