/*
 * Moves one pooled object along a path and reports the end once. The expected order is TakeOff, a
 * frame's wait, Fly, then Land, which the tween's completion triggers or the driving sequence
 * calls. Land and Abandon share the ended_ flag, so whichever comes first settles the flight and
 * the other does nothing.
 */
#include "audio/EffectFlight.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/ObjectGenerator.h"
#include "platform/ui/Camera.h"
#include "platform/ui/RectTransform.h"

// Holds the owner's life record, not the owner, so it can still be asked after the owner is
// destroyed. Without an owner the callback is not held back.
EffectFlight::EffectFlight(const ObjectTemplate* effectObject, std::vector<Vector3> effectPath,
                           float duration, float delay, Ease easeType, std::function<void()> callback,
                           const Object* callbackOwner)
    : effectObject_(effectObject),
      effectPath_(std::move(effectPath)),
      duration_(duration),
      delay_(delay),
      easeType_(easeType),
      callback_(std::move(callback)),
      callbackOwnerLife_(callbackOwner ? callbackOwner->life() : nullptr) {}

// Returning false does not end the flight; the caller must still call Land so that the callback
// runs.
bool EffectFlight::TakeOff(RectTransform* parent, const Camera& camera) {
    if (ended_ || !effectObject_ || effectPath_.empty() || !IsAlive(parent)) return false;
    GameObject* made = ObjectGenerator::Instance()->GenerateObject(effectObject_, parent->gameObject());
    if (!made) return false;
    object_ = made;

    // Callers aim in viewport fractions at whatever layer they show; the flight happens at the depth
    // of the effect layer, whatever z the caller gave.
    const float depth = parent->position().z;
    worldPath_.clear();
    worldPath_.reserve(effectPath_.size());
    for (const Vector3& viewport : effectPath_) {
        const Vector3 world = camera.ViewportToWorldPoint(viewport);
        worldPath_.push_back({world.x, world.y, depth});
    }
    // front() is valid because an empty path was turned away at the top.
    made->transform()->SetPosition(worldPath_.front());
    return true;
}

void EffectFlight::Fly() {
    GameObject* obj = object_.get();
    if (ended_ || !obj || obj->IsPendingDestroy()) return;
    // The tween's callback gets a weak reference, so a tween still running does not keep a dropped
    // flight alive. This requires the flight to be owned by a shared_ptr.
    const std::weak_ptr<EffectFlight> self = weak_from_this();
    tween_ = Tween::Path(obj->transform(), worldPath_, duration_, kPathResolution)
                 .SetEase(easeType_)
                 .OnComplete([self] {
                     if (auto flight = self.lock()) flight->Land();
                 });
}

bool EffectFlight::IsFlying() const {
    const GameObject* obj = object_.get();
    return !ended_ && obj && !obj->IsPendingDestroy() && tween_.IsActive();
}

void EffectFlight::Land() {
    if (ended_) return;
    // Set before anything else, so a Land or Abandon reached from the steps below returns at once.
    ended_ = true;
    ReturnObject(false);
    // The callback may start new flights (and take this object again); nothing of ours is touched
    // after it.
    std::function<void()> callback = std::move(callback_);
    callback_ = nullptr;
    if (callback && (!callbackOwnerLife_ || callbackOwnerLife_->alive)) callback();
}

void EffectFlight::Abandon() {
    if (ended_) return;
    ended_ = true;
    callback_ = nullptr;
    // With ended_ set and the callback cleared above, nothing the kill triggers can report a
    // landing.
    tween_.Kill(false);
    ReturnObject(true);
}

void EffectFlight::ReturnObject(bool poolMayBeGone) {
    GameObject* obj = object_.get();
    // Cleared before the pool is called, so the object cannot be given back twice. One already
    // being destroyed is not put in the pool.
    object_.reset();
    if (!obj || obj->IsPendingDestroy()) return;
    // Abandon can run during teardown, so it asks only for a pool that already exists and accepts
    // getting none.
    ObjectGenerator* pool = poolMayBeGone ? ObjectGenerator::InstanceIfExists() : ObjectGenerator::Instance();
    if (pool && !pool->IsDestroyed()) pool->UnActiveObject(obj);
}
