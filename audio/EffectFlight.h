#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Tween.h"

class Camera;
class GameObject;
class RectTransform;
struct ObjectTemplate;

// One effect object's trip: taken from the pool, flown along its path, given back to the pool, and
// the caller told. The manager's sequence drives the steps; landing happens at most once.
class EffectFlight : public std::enable_shared_from_this<EffectFlight> {
public:
    // Samples per spline segment of the flight path.
    static constexpr int kPathResolution = 10;

    // With a callback owner the callback is skipped once that object has been destroyed.
    EffectFlight(const ObjectTemplate* effectObject, std::vector<Vector3> effectPath, float duration,
                 float delay, Ease easeType, std::function<void()> callback, const Object* callbackOwner);

    float delay() const { return delay_; }

    // Takes an object for the template under parent, turns the viewport path into world points at the
    // parent's depth and puts the object at the first one. False when there is nothing to fly.
    bool TakeOff(RectTransform* parent, const Camera& camera);
    // Starts the path tween; the flight lands in the frame the tween completes.
    void Fly();
    // True while the path tween still moves a live object.
    bool IsFlying() const;
    // Gives the object back to the pool, then calls back. Only the first call does anything.
    void Land();
    // Ends the flight without calling back: the object goes back to the pool if the pool still exists.
    void Abandon();

    bool ended() const { return ended_; }
    GameObject* object() const { return object_.get(); }
    const std::vector<Vector3>& worldPath() const { return worldPath_; }

private:
    void ReturnObject(bool poolMayBeGone);

    const ObjectTemplate* effectObject_;
    std::vector<Vector3> effectPath_;
    float duration_;
    float delay_;
    Ease easeType_;
    std::function<void()> callback_;
    std::shared_ptr<ObjectLife> callbackOwnerLife_;

    std::vector<Vector3> worldPath_;
    Ref<GameObject> object_;
    Tweener tween_;
    bool ended_ = false;
};
