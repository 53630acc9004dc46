#pragma once
#include <vector>

#include "platform/core/Component.h"

class Toggle;

// Keeps at most one of its toggles on; unless allowSwitchOff, exactly one stays on once any is.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    // Turns every other toggle off (notifying them) because `toggle` came on.
    void NotifyToggleOn(Toggle* toggle, bool notify = true);
    bool AnyTogglesOn() const;
    Toggle* GetFirstActiveToggle() const;
    const std::vector<Toggle*>& toggles() const { return toggles_; }
    void SetAllTogglesOff(bool notify = true);
    // Without allowSwitchOff, turns the first toggle on when none is.
    void EnsureValidState();

    void Start() override { EnsureValidState(); }
    void OnEnable() override { EnsureValidState(); }
    void OnDestroy() override;

private:
    friend class Toggle;
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    std::vector<Toggle*> toggles_;
};
