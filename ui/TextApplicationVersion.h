#pragma once
#include "platform/core/Component.h"

// Shows "Version : " and the application's version in the text on the same object when it starts.
class TextApplicationVersion : public Component {
public:
    void Start() override;
};
