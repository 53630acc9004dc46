/*
 * Covers the screen for a scene switch and uncovers it afterwards. Create builds one canvas with a
 * fade child and a dissolve child, each driven by an Animator with the states LoadingStart and
 * LoadingEnd. The sequences of the same names pick an animator by type, play the state and wait
 * for its length. LoadingStart has to run first, because it activates the child that LoadingEnd
 * switches off.
 */
#include "ui/SceneLoading.h"

#include "platform/core/GameObject.h"
#include "platform/core/TweenEase.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "ui/DynamicCanvasScaler.h"
#include "ui/SceneLoading_Dissolve.h"

Animator* SceneLoading::GetAnimator(LoadingType type) const {
    const int i = static_cast<int>(type);
    // A type without an animator gives null; both sequences then finish at once and the switch
    // goes on without an overlay.
    if (i < 0 || i >= static_cast<int>(loadingAnimation.size())) return nullptr;
    return loadingAnimation[static_cast<size_t>(i)].get();
}

Sequence SceneLoading::LoadingStart(LoadingType type) {
    if (type == LoadingType::None) co_return;
    const Ref<Animator> anim(GetAnimator(type));
    if (!anim) co_return;
    anim->gameObject()->SetActive(true);
    anim->Play("LoadingStart");
    // The length is read only after the frame has ended, when the animator has had the chance to
    // enter the state just played.
    co_await EndOfFrame{};
    // Checked again after the wait, because the animator may be gone by the time the sequence
    // resumes.
    if (!anim) co_return;
    co_await WaitSeconds{anim->GetCurrentAnimatorStateInfo(0).length};
}

Sequence SceneLoading::LoadingEnd(LoadingType type) {
    if (type == LoadingType::None) co_return;
    const Ref<Animator> anim(GetAnimator(type));
    if (!anim) co_return;
    anim->Play("LoadingEnd");
    co_await EndOfFrame{};
    if (!anim) co_return;
    co_await WaitSeconds{anim->GetCurrentAnimatorStateInfo(0).length};
    // Switched off only after the closing animation has run its length, or the cover would vanish
    // abruptly.
    if (anim) anim->gameObject()->SetActive(false);
}

namespace {
GameObject* FullScreenChild(GameObject* parent, const char* name) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->fillsScreen = true;
    go->transform()->StretchToParent();
    return go;
}

Animator* BuildFade(GameObject* root) {
    GameObject* go = FullScreenChild(root, "Loading_Fade");
    // Inactive until LoadingStart turns it on. The zero alpha below keeps the dark image from
    // flashing before the fade sets its first value.
    go->SetActive(false);
    Image* img = go->AddComponent<Image>();
    img->color = Color(0.05f, 0.04f, 0.09f, 1);  // the lobby's night blue rather than pure black
    CanvasGroup* group = go->AddComponent<CanvasGroup>();
    group->alpha = 0;
    Animator* anim = go->AddComponent<Animator>();
    anim->AddState("Idle", 1, true).onEnter = [group] { group->alpha = 0; };
    // OutQuad darkens quickly at first: with t at 0.5 the alpha is already 0.75.
    anim->AddState("LoadingStart", SceneLoading::kFadeSeconds).onUpdate = [group](float t) {
        group->alpha = TweenEase::Evaluate(Ease::OutQuad, t);
    };
    anim->AddState("LoadingEnd", SceneLoading::kFadeSeconds).onUpdate = [group](float t) {
        // The reveal starts slowly and speeds up: with t at 0.5 the alpha is 1 - 0.25 = 0.75, and
        // at 1 it is 0.
        group->alpha = 1 - TweenEase::Evaluate(Ease::InQuad, t);
    };
    return anim;
}

Animator* BuildDissolve(GameObject* root) {
    GameObject* go = FullScreenChild(root, "Loading_Dissolve");
    go->SetActive(false);
    RawImage* img = go->AddComponent<RawImage>();
    img->SetEnabled(false);
    SceneLoading_Dissolve* dissolve = go->AddComponent<SceneLoading_Dissolve>();
    dissolve->image = img;
    Animator* anim = go->AddComponent<Animator>();
    anim->AddState("Idle", 1, true);
    AnimatorState& start = anim->AddState("LoadingStart", SceneLoading::kDissolveSeconds);
    // Fires at the very start of the state, so the image is set up as the cover begins.
    start.events.push_back({0.0f, [dissolve] { dissolve->SetImageByScreenShot(); }});
    start.onUpdate = [dissolve](float t) {
        dissolve->SetCoverProgress(TweenEase::Evaluate(Ease::OutCubic, t));
    };
    AnimatorState& end = anim->AddState("LoadingEnd", SceneLoading::kDissolveSeconds);
    end.onUpdate = [dissolve](float t) { dissolve->SetDissolveProgress(t); };
    // Placed at 1, the end of the state, so EndLoading comes once the dissolve has run through.
    end.events.push_back({1.0f, [dissolve] { dissolve->EndLoading(); }});
    return anim;
}
}  // namespace

SceneLoading* SceneLoading::Create(GameObject* persistentRoot) {
    GameObject* root = GameObject::Create("SceneLoading", persistentRoot);
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;
    root->AddComponent<CanvasScaler>();
    root->AddComponent<DynamicCanvasScaler>();
    SceneLoading* loading = root->AddComponent<SceneLoading>();
    // GetAnimator uses the LoadingType value as the index, so this order has to match the enum:
    // the fade at 0, the dissolve at 1.
    loading->loadingAnimation = {Ref<Animator>(BuildFade(root)), Ref<Animator>(BuildDissolve(root))};
    return loading;
}
