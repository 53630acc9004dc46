#pragma once
#include "platform/core/Component.h"
#include "platform/core/Sequence.h"
#include "ui/LoadingType.h"

// The full-screen overlay of animated scene switches.
class SceneLoading : public Component {
public:
    virtual Sequence LoadingStart(LoadingType type) = 0;
    virtual Sequence LoadingEnd(LoadingType type) = 0;
};
