#pragma once
#include "platform/core/Component.h"

// The start-up work of the first-load scene: configuration, frame rate, the libraries and services
// that must run before anything else. A second start-up object removes itself.
class FirstLoadGame : public Component {
public:
    static constexpr const char* Tag = "FirstLoadObject";
    void Awake() override;
    void Start() override;

private:
    // The analytics service is ready: the first step of a new player's funnel.
    static void AnalyticsInitComplete();
};
