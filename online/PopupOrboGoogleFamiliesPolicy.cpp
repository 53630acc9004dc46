#include "online/PopupOrboGoogleFamiliesPolicy.h"

#include "platform/core/GameObject.h"

void PopupOrboGoogleFamiliesPolicy::Awake() { GameObject::DontDestroyOnLoad(gameObject()); }

void PopupOrboGoogleFamiliesPolicy::Start() {
    // No age-gate service is configured on this platform: no answer means no question.
    OnPressAccept();
}

void PopupOrboGoogleFamiliesPolicy::OnPressAccept() {
    IsComplete = true;
    GameObject::Destroy(gameObject());
}
