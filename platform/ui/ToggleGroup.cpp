/*
 * Holds the list of enabled toggles and settles which of them is on. A toggle coming on calls
 * NotifyToggleOn, which switches the others off; EnsureValidState repairs a group with none or
 * several on.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

void ToggleGroup::RegisterToggle(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase(toggles_, t);
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    // Walks a copy, because a listener may register or unregister toggles. The state is written
    // directly, so Set and its switch-off check are not involved.
    const std::vector<Toggle*> copy = toggles_;
    for (Toggle* t : copy) {
        if (t == toggle || !t->isOn_) continue;
        t->isOn_ = false;
        t->ShowGraphic();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return GetFirstActiveToggle() != nullptr;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : toggles_)
        if (t->isOn_) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool old = allowSwitchOff;
    // Set refuses to turn off the last toggle while this is false, so it is lifted for the loop.
    allowSwitchOff = true;
    const std::vector<Toggle*> copy = toggles_;
    for (Toggle* t : copy) t->Set(false, notify);
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff || toggles_.empty()) return;
    if (!AnyTogglesOn()) {
        toggles_.front()->SetIsOn(true);
        return;
    }
    // More than one on (set up from code): keep the first.
    Toggle* first = GetFirstActiveToggle();
    NotifyToggleOn(first);
}

void ToggleGroup::OnDestroy() {
    for (Toggle* t : toggles_) t->group_.reset();
    toggles_.clear();
}
