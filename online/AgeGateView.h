#pragma once

class PopupOrboGoogleFamiliesPolicy;

// The age gate's panel: a dimmed screen with a card holding the question, a description, the age
// field (typed through the desktop's text input), the accept button and the privacy and terms links.
// It is built hidden on its own canvas above the scene and wired to the gate's operations.
class AgeGateView {
public:
    static constexpr int kSortingOrder = 500;

    static void Build(PopupOrboGoogleFamiliesPolicy* gate);
};
