/*
 * Pairs OnEnable with OnDisable as the enabled flag changes, and ties sequences to the life of the
 * component that hosts them.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/SequenceScheduler.h"

Component::~Component() { SequenceScheduler::Get().StopAll(this); }

RectTransform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !pendingDestroy_;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake or while inactive only the flag changes; GameObject::AwakeComponent reads it
    // later and calls OnEnable then.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_) return;
    if (enabled && !enabledCalled_) {
        // Set before the hook, so a SetEnabled(false) inside OnEnable still gets its OnDisable.
        enabledCalled_ = true;
        OnEnable();
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    return SequenceScheduler::Get().Start(this, std::move(sequence));
}

void Component::StopAllSequences() { SequenceScheduler::Get().StopAll(this); }
