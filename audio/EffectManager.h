#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/MonoSingleton.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/core/TweenEase.h"

class Camera;
class EffectFlight;
class RectTransform;
struct ObjectTemplate;

// Flies small effect objects (one jewel of a reward, say) along curved screen paths and tells the
// caller when each has arrived. Paths are given in viewport fractions so callers can aim at elements
// of any layer; the objects come from the pool and go back to it.
class EffectManager : public MonoSingleton<EffectManager> {
public:
    // Parent of the flying objects; its world z is the depth of every path point. Scene content may
    // set it; when none is set (or it has been destroyed) the manager's own effect layer is used.
    Ref<RectTransform> effectParent;
    // The effect layer's camera, converting viewport points to world points (same fallback).
    Ref<Camera> effectCamera;

    // Starts one flight and returns at once: after `delay` seconds an object for the template appears
    // at the first point and follows a Catmull-Rom spline through all points for `duration` seconds
    // with the ease; then it goes back to the pool and `callback` runs, in the frame it arrives. A
    // flight with nothing to fly (no template, no points) calls back when it would have started.
    // With a callback owner the callback is skipped once that object has been destroyed.
    void PlayEffect(const ObjectTemplate* effectObject, std::vector<Vector3> effectPath, float duration,
                    float delay, Ease easeType, std::function<void()> callback = nullptr,
                    const Object* callbackOwner = nullptr);

    // Flights started and not yet landed, those still waiting for their delay included.
    int PlayingCount() const;

    // Flights end with the manager: their objects go back to the pool and nobody is called back.
    void OnDisable() override;

private:
    Sequence PlayEffectSequence(std::shared_ptr<EffectFlight> flight);
    // Fills in the parent and camera from the manager's own layer where the scene gave none.
    void EnsureEffectLayer();
    void Forget(const EffectFlight* flight);

    std::vector<std::shared_ptr<EffectFlight>> flights_;
    Ref<GameObject> ownLayer_;
    Ref<RectTransform> ownParent_;
    Ref<Camera> ownCamera_;
};
