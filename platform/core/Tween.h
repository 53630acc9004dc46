#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Sequence.h"
#include "platform/core/TweenCore.h"
#include "platform/core/TweenEase.h"

class CanvasGroup;
class Graphic;
class Image;
class Object;
class RectTransform;

// A handle to a running tween or tween sequence. Settings return the handle for chaining:
//     Tween::Scale(rt, Vector3::one(), 0.2f).From(Vector3::zero()).SetDelay(0.1f)
//         .SetEase(Ease::OutBack).OnComplete([] { ... });
// A handle whose tween has finished (or was killed, or whose target was destroyed) reads inactive.
class Tweener {
public:
    Tweener() = default;
    explicit Tweener(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    Tweener& SetEase(Ease ease);
    Tweener& SetDelay(float seconds);
    // count -1 repeats for ever.
    Tweener& SetLoops(int count, LoopType type = LoopType::Restart);
    // Off: the tween stays (inactive but replayable with Restart) after it completes.
    Tweener& SetAutoKill(bool autoKill);
    // Ties the tween's life to an object (factories set their target already).
    Tweener& SetTarget(const Object* target);
    Tweener& OnStart(std::function<void()> fn);
    Tweener& OnUpdate(std::function<void()> fn);
    Tweener& OnComplete(std::function<void()> fn);
    Tweener& OnKill(std::function<void()> fn);
    // Starts from this value instead of the target's current one, and shows it at once. For a scale
    // or position tween a float means the same value on every axis.
    Tweener& From(float value);
    Tweener& From(Vector2 value);
    Tweener& From(Vector3 value);
    Tweener& From(Color value);

    // Sequence building (ignored on a plain tween).
    Tweener& Append(const Tweener& tween);
    Tweener& Join(const Tweener& tween);
    Tweener& Insert(float atSeconds, const Tweener& tween);
    Tweener& AppendInterval(float seconds);
    Tweener& PrependInterval(float seconds);
    Tweener& AppendCallback(std::function<void()> fn);
    Tweener& InsertCallback(float atSeconds, std::function<void()> fn);

    // Stops the tween; with complete, first jumps to its end (end values, OnComplete).
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();
    // Plays again from the beginning (also after completing, when auto-kill is off).
    void Restart();

    bool IsActive() const;    // running, paused or waiting for its delay
    bool IsPlaying() const;   // active and not paused
    bool IsComplete() const;  // reached its end
    float Duration(bool includeLoops = true) const;
    float Elapsed() const;
    explicit operator bool() const { return IsActive(); }
    const std::shared_ptr<TweenCore>& core() const { return core_; }

    // A sequence step that finishes when the tween completes or is killed.
    Sequence WaitForCompletion() const;

private:
    std::shared_ptr<TweenCore> core_;
};

// Factories. Every tween starts from the target's value when its delay ends (unless From is given),
// is advanced once per frame after the components' Update, and dies silently with its target.
class Tween {
public:
    // Starts the runner with the default settings (start-up calls it; factories do it too).
    static void Init();

    static Tweener Scale(RectTransform* rt, Vector3 to, float duration);
    static Tweener Scale(RectTransform* rt, float to, float duration);
    static Tweener AnchorPos(RectTransform* rt, Vector2 to, float duration);
    static Tweener SizeDelta(RectTransform* rt, Vector2 to, float duration);
    // World position (screen pixels) and local position (the parent's space).
    static Tweener Position(RectTransform* rt, Vector3 to, float duration);
    static Tweener LocalPosition(RectTransform* rt, Vector3 to, float duration);
    static Tweener RotateZ(RectTransform* rt, float toDegrees, float duration);
    static Tweener Alpha(Graphic* graphic, float to, float duration);
    static Tweener Alpha(CanvasGroup* group, float to, float duration);
    static Tweener ColorTo(Graphic* graphic, Color to, float duration);
    static Tweener FillAmount(Image* image, float to, float duration);
    // A float from `from` to `to` handed to `setter` every frame; dies with `target` when given.
    static Tweener Value(float from, float to, float duration, std::function<void(float)> setter,
                         const Object* target = nullptr);
    static Tweener To(std::function<float()> getter, std::function<void(float)> setter, float to,
                      float duration, const Object* target = nullptr);
    static Tweener To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to,
                      float duration, const Object* target = nullptr);
    static Tweener To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                      float duration, const Object* target = nullptr);
    static Tweener To(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                      float duration, const Object* target = nullptr);
    // Moves along a Catmull-Rom spline from the current position through the points (world space, or
    // the parent's space with local), at constant speed; `resolution` samples per segment.
    static Tweener Path(RectTransform* rt, std::vector<Vector3> points, float duration, int resolution = 10,
                        bool local = false);
    // An empty sequence to Append/Join into.
    static Tweener NewSequence();
    // Calls fn after a delay (a tween with no value); dies with target when given.
    static Tweener DelayedCall(float seconds, std::function<void()> fn, const Object* target = nullptr);

    // Kills every tween whose target is the object; returns how many.
    static int KillAll(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static int ActiveCount();
};
