#include "audio/EffectManager.h"

#include <algorithm>
#include <utility>

#include "audio/EffectFlight.h"
#include "audio/EffectLayer.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Camera.h"
#include "platform/ui/RectTransform.h"

void EffectManager::PlayEffect(const ObjectTemplate* effectObject, std::vector<Vector3> effectPath,
                               float duration, float delay, Ease easeType, std::function<void()> callback,
                               const Object* callbackOwner) {
    // An inactive manager hosts no sequences, so nothing would ever fly or land.
    if (!isActiveAndEnabled()) return;
    auto flight = std::make_shared<EffectFlight>(effectObject, std::move(effectPath), duration, delay,
                                                 easeType, std::move(callback), callbackOwner);
    flights_.push_back(flight);
    StartSequence(PlayEffectSequence(std::move(flight)));
}

Sequence EffectManager::PlayEffectSequence(std::shared_ptr<EffectFlight> flight) {
    co_await WaitSeconds{flight->delay()};
    EnsureEffectLayer();
    RectTransform* parent = effectParent.get();
    Camera* camera = effectCamera.get();
    if (!parent || !camera || !flight->TakeOff(parent, *camera)) {
        flight->Land();
        Forget(flight.get());
        co_return;
    }
    // The object is seen at its first point for a frame before it moves, so the whole duration is
    // spent on the path.
    co_await NextFrame{};
    flight->Fly();
    // A normal arrival lands from the tween's completion, in that frame. This catches flights whose
    // object was destroyed on the way (its tween dies with it), so the caller still hears of them.
    co_await WaitWhile{[&flight] { return flight->IsFlying(); }};
    flight->Land();
    Forget(flight.get());
}

void EffectManager::EnsureEffectLayer() {
    if (effectParent && effectCamera) return;
    if (!ownLayer_ || !ownParent_ || !ownCamera_) {
        if (GameObject* stale = ownLayer_.get()) GameObject::Destroy(stale);
        const EffectLayer layer = EffectLayer::Build(gameObject());
        ownLayer_ = layer.root;
        ownParent_ = layer.parent;
        ownCamera_ = layer.camera;
    }
    if (!effectParent) effectParent = ownParent_;
    if (!effectCamera) effectCamera = ownCamera_;
}

void EffectManager::Forget(const EffectFlight* flight) {
    std::erase_if(flights_, [flight](const std::shared_ptr<EffectFlight>& f) {
        return f.get() == flight || f->ended();
    });
}

int EffectManager::PlayingCount() const {
    return static_cast<int>(
        std::count_if(flights_.begin(), flights_.end(), [](const auto& f) { return !f->ended(); }));
}

void EffectManager::OnDisable() {
    // Taken out first: returning objects may run other components' callbacks.
    std::vector<std::shared_ptr<EffectFlight>> flights = std::move(flights_);
    flights_.clear();
    for (const auto& flight : flights) flight->Abandon();
}
