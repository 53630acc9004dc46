#pragma once
#include "platform/core/GameObject.h"

// Keeps the object that holds the managers alive across scene changes.
class DontDestoryObject : public Component {
public:
    void Start() override { GameObject::DontDestroyOnLoad(gameObject()); }
};
