#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/TweenEase.h"

enum class LoopType { Restart, Yoyo };

// The running state of one tween or tween sequence. Handles (Tweener) share it with the runner.
// Time runs from 0 (after the delay) to duration × loops; values are applied through Evaluate.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    float delay = 0;
    float duration = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1 repeats for ever
    LoopType loopType = LoopType::Restart;
    bool autoKill = true;
    std::function<void()> onStart, onUpdate, onComplete, onKill;

    // The tween dies silently with the object it animates.
    void SetTarget(const Object* target);
    bool hasTarget() const { return static_cast<bool>(targetLife_); }
    const Object* target() const { return TargetAlive() ? target_ : nullptr; }
    bool TargetAlive() const { return !targetLife_ || targetLife_->alive; }

    bool killed = false;
    bool complete = false;
    bool paused = false;
    bool inSequence = false;
    bool started = false;  // start values captured
    float elapsed = 0;     // seconds since the tween began, delay included

    // Seconds from the beginning (delay included) to the end; negative when it loops for ever.
    float TotalDuration() const;
    // Advances by dt (runner) or moves to a time since the beginning (sequences, Kill(true)).
    void Update(float dt);
    void GotoElapsed(float time, bool fireCallbacks);
    void Kill(bool completeFirst);
    void Restart();
    // Back to the beginning, start values applied, not playing callbacks.
    virtual void Rewind();

protected:
    // Reads the start values from the target (once, when the delay is over).
    virtual void Startup() {}
    // Applies the eased progress of the current cycle (0..1, beyond for overshooting eases).
    virtual void Apply(float easedProgress, int cycle) = 0;
    // Sequences receive raw cycle time instead of an eased progress.
    virtual bool wantsRawTime() const { return false; }
    virtual void ApplyRaw(float cycleTime, int cycle, bool fireCallbacks) {}

private:
    void Evaluate(float localTime, bool fireCallbacks);
    const Object* target_ = nullptr;
    std::shared_ptr<ObjectLife> targetLife_;
};

// A tween of one value between a start (read from the target or given) and an end.
template <class T>
class ValueTweenCore : public TweenCore {
public:
    std::function<T()> getter;
    std::function<void(const T&)> setter;
    T startValue{};
    T endValue{};
    bool hasFrom = false;

    // Fixes the start value and shows it at once.
    void SetFrom(const T& v) {
        startValue = v;
        hasFrom = true;
        if (TargetAlive() && setter) setter(v);
    }

protected:
    void Startup() override {
        if (!hasFrom && getter) startValue = getter();
    }
    void Apply(float p, int) override {
        if (!setter) return;
        setter(p == 1.0f ? endValue : Lerp(startValue, endValue, p));
    }

private:
    static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
};

template <>
inline Color ValueTweenCore<Color>::Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Tweens and callbacks placed on one timeline.
class SequenceCore : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    void Append(std::shared_ptr<TweenCore> tween);
    void Join(std::shared_ptr<TweenCore> tween);
    void Insert(float at, std::shared_ptr<TweenCore> tween);
    void AppendInterval(float seconds);
    void PrependInterval(float seconds);
    void AppendCallback(std::function<void()> callback);
    void InsertCallback(float at, std::function<void()> callback);
    void Rewind() override;

protected:
    void Apply(float, int) override {}
    bool wantsRawTime() const override { return true; }
    void ApplyRaw(float cycleTime, int cycle, bool fireCallbacks) override;

private:
    struct Item {
        float start = 0;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        bool done = false;
    };
    void Add(float at, std::shared_ptr<TweenCore> tween);
    void Recompute();
    std::vector<Item> items_;  // kept sorted by start, stable
    float appendAt_ = 0;
    float lastStart_ = 0;
    int cycle_ = 0;
};
