#pragma once
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

class GameObject;
class RectTransform;

// Behaviour attached to a game object. The runtime calls the hooks in this order: Awake when the
// component is created (or its object first becomes active), OnEnable, Start before its first Update,
// Update and LateUpdate every frame while active and enabled, OnDisable, OnDestroy.
class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    RectTransform* transform() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Starts a sequence hosted by this component; its first step runs before this call returns.
    // Nothing starts when the object is inactive.
    SequenceHandle StartSequence(Sequence sequence);
    static void StopSequence(SequenceHandle& handle) { handle.Stop(); }
    void StopAllSequences();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

protected:
    // Runs once when the component is attached to its object, whether or not the object is active.
    virtual void OnCreated() {}

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable has run without a matching OnDisable
    bool pendingDestroy_ = false;
};
