#pragma once
#include <functional>
#include <string>

#include "platform/core/Math.h"

class GameObject;

// A named recipe for an object tree, the stand-in for an object laid out once in a scene and copied.
// The factory builds the tree under the given parent and returns its root; the pool names every copy
// after the template so that copies of one template share a queue.
struct ObjectTemplate {
    using Factory = std::function<GameObject*(GameObject* parent)>;

    std::string name;
    Factory build;
    Vector3 localScale{1, 1, 1};
};
