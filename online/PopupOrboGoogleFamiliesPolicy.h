#pragma once
#include "platform/core/Component.h"

// The age gate. It lives in the start-up scenes and removes itself once done; the title waits for
// IsComplete. With no service configured there is no answer, so the gate completes at once.
class PopupOrboGoogleFamiliesPolicy : public Component {
public:
    static inline int age = 0;
    static inline bool ShowPopup = false;
    static inline bool IsComplete = false;

    void Awake() override;
    void Start() override;
    void OnPressAccept();
};
