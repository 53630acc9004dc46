#pragma once
#include <string>
#include <typeinfo>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

// Base of the long-lived managers: one instance of T reachable from anywhere through Instance().
// An instance whose object has been destroyed (a manager of an unloaded scene) counts as none.
template <class T>
class MonoSingleton : public Component {
public:
    // Never none: the recorded instance, else an active T found in the loaded scenes, else a new T on
    // a hidden object that is kept across scene loads.
    static T* Instance() {
        if (T* t = instance_.get()) return t;
        instance_ = GameObject::FindObjectOfType<T>();
        if (T* t = instance_.get()) return t;
        GameObject* holder = GameObject::Create(typeid(T).name());
        holder->hidden = true;
        GameObject::DontDestroyOnLoad(holder);
        instance_ = holder->AddComponent<T>();
        return instance_.get();
    }
    // The recorded instance without creating one.
    static T* InstanceIfExists() { return instance_.get(); }

protected:
    // A T records itself when it is created, unless another one is recorded already.
    void OnCreated() final {
        if (!instance_.get()) instance_ = Ref<T>(static_cast<T*>(this));
    }

private:
    static inline Ref<T> instance_;
};
