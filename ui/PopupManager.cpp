/*
 * Keeps the open popups as a stack on a canvas of their own, with one full-screen block beneath
 * the top popup. Open takes an object from the pool by its PopupList template, resets what its
 * last use left, pushes it and shows it. Close pops the top, shows the one beneath again and
 * returns the object to the pool. The block and CloseAllPopup ask through OnPopupClose, which a
 * popup may refuse; Close itself does not ask. Awake must have built the layer and the list before
 * the first Open.
 */
#include "ui/PopupManager.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/ObjectGenerator.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/BackBlocking.h"
#include "ui/BannerScreenPanel.h"
#include "ui/DynamicCanvasScaler.h"
#include "ui/Popup.h"
#include "ui/PopupList.h"
#include "ui/SceneControlManager.h"

namespace {
// One sink for the whole program, created empty on first use, so it can be set before a manager
// exists. While it is empty, Trace does nothing.
std::function<void(const std::string&)>& TraceSink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}

void SceneSetUILayer() {
    if (SceneClass* scene = SceneControlManager::Instance()->currentScene.get()) scene->SetUILayer();
}

// A close event that keeps opening popups would never let CloseAllPopup finish.
constexpr int kMaxCloseAllSteps = 256;
}  // namespace

void PopupManager::SetTraceCallback(std::function<void(const std::string&)> trace) {
    TraceSink() = std::move(trace);
}

void PopupManager::Trace(const std::string& line) {
    if (TraceSink()) TraceSink()(line);
}

void PopupManager::Awake() {
    BuildLayer();
    PopupList::Create(gameObject());
    // Panels that keep clear of the banner measure it in the popup layer's units.
    BannerScreenPanel::SetDefaultScalerProvider([] {
        // The provider stays registered beyond this call, so it looks the manager up each time and
        // gives null when there is none.
        const PopupManager* popups = PopupManager::InstanceIfExists();
        return popups ? popups->GetCanvasScaler() : nullptr;
    });
}

void PopupManager::BuildLayer() {
    GameObject* layer = GameObject::Create("PopupLayer", gameObject());
    popupCamera = layer->AddComponent<Camera>();
    popupCamera->depth = kLayerDepth;
    layer->AddComponent<CanvasScaler>();
    canvasScaler = layer->AddComponent<DynamicCanvasScaler>();
    Canvas* canvas = layer->AddComponent<Canvas>();
    canvas->sortingOrder = kLayerDepth;
    canvas->worldCamera = popupCamera;
    canvas->Refresh();
    popupParent = layer->transform();

    GameObject* panel = GameObject::Create("BackBlock", layer);
    panel->transform()->fillsScreen = true;
    panel->transform()->StretchToParent();
    Image* image = panel->AddComponent<Image>();
    image->raycastTarget = true;
    panel->AddComponent<BackBlocking>();
    backBlockPanel = panel->transform();
    panel->SetActive(false);
}

Popup* PopupManager::Open(PopupType type, std::function<void()> closeEvent) {
    SceneSetUILayer();
    const ObjectTemplate* popupTemplate = PopupList::Instance()->GetPopup(type);
    if (!popupTemplate) {
        std::fprintf(stderr, "popup: no template for %s\n", PopupTypeName(type).c_str());
        return nullptr;
    }
    GameObject* object =
        ObjectGenerator::Instance()->GenerateObject(popupTemplate, popupParent->gameObject());
    Popup* popup = object ? object->GetComponent<Popup>() : nullptr;
    if (!popup) {
        std::fprintf(stderr, "popup: the template of %s made no popup\n", PopupTypeName(type).c_str());
        // The object was already placed in the layer; left there it would upset the child order
        // that SetBackBlockBlur relies on.
        if (object) ObjectGenerator::Instance()->UnActiveObject(object);
        return nullptr;
    }
    DropClosedEntries();
    // A pooled popup still carries the values of its last opening, so these are overwritten even
    // when the new close event is empty.
    popup->type = type;
    popup->closeEvent = std::move(closeEvent);
    popup->isShowRewardAd = false;
    if (popup->isPlayOpenSound) popup->PlayOpenSound();
    // Templates give the size their root was built at; a reused copy may have been resized since.
    popup->transform()->sizeDelta = PopupList::Instance()->TemplateSize(type);
    if (!popup->canOverlapPopup && !openedPopupList.empty())
        if (Popup* below = openedPopupList.back().get()) below->gameObject()->SetActive(false);
    // Pushed before OnPopupShow, so that code run from there already finds this popup as the
    // current one.
    openedPopupList.emplace_back(popup);
    SetBackBlockBlur();
    Trace("open " + PopupTypeName(type));
    popup->OnPopupShow();
    popup->PlayOpenAnimation();
    return popup;
}

void PopupManager::Close() {
    DropClosedEntries();
    if (openedPopupList.empty()) return;
    SceneSetUILayer();
    Popup* closing = openedPopupList.back().get();
    // Popped before the calls below, so GetCurrentPopup gives the popup beneath and not the one
    // that is closing.
    openedPopupList.pop_back();
    closing->StopOpenAnimation();
    if (closing->isPlayCloseSound) closing->PlayCloseSound();
    if (Popup* top = GetCurrentPopup()) {
        // The counterpart of Open: only a popup that hid the one beneath brings it back and
        // replays its animation. After an overlapping popup it was still visible and is only told
        // that it is on top again.
        if (!closing->canOverlapPopup) {
            top->gameObject()->SetActive(true);
            top->PlayOpenAnimation();
        }
        top->OnPopupShow();
    }
    ObjectGenerator::Instance()->UnActiveObject(closing->gameObject());
    SetBackBlockBlur();
    Trace("close " + PopupTypeName(closing->type));
}

void PopupManager::CloseAllPopup() {
    for (int step = 0; step < kMaxCloseAllSteps; ++step) {
        Popup* top = GetCurrentPopup();
        if (!top) return;
        const size_t before = openedPopupList.size();
        top->OnPopupClose();
        // A popup that refuses (its animation still running) is taken off anyway: nothing may stay
        // open over the scene that comes next.
        if (GetCurrentPopup() == top && openedPopupList.size() == before) Close();
    }
    std::fprintf(stderr, "popup: close events kept opening popups; %d left open\n", OpenCount());
}

Popup* PopupManager::GetCurrentPopup() const {
    // Skips empty handles from the top down, since a const method cannot remove them.
    for (auto it = openedPopupList.rbegin(); it != openedPopupList.rend(); ++it)
        if (Popup* p = it->get()) return p;
    return nullptr;
}

PopupType PopupManager::GetCurrentPopupType() const {
    const Popup* top = GetCurrentPopup();
    return top ? top->type : PopupType::PopupNone;
}

void PopupManager::CloseByBackBlock() {
    Popup* top = GetCurrentPopup();
    if (top && top->useBackBlockClose) top->OnPopupClose();
}

Vector2 PopupManager::GetViewportPos(const GameObject* object) const {
    const Camera* camera = popupCamera.get();
    // Falls back to the middle of the screen, as viewport positions run from 0 to 1 on both axes.
    if (!object || !camera) return {0.5f, 0.5f};
    const Vector3 v = camera->WorldToViewportPoint(object->transform()->position());
    return {v.x, v.y};
}

// Must run after each change to the stack. With three popups open the block gets index 2, after
// the two lower popups and before the top one; with one open it gets index 0.
void PopupManager::SetBackBlockBlur() {
    RectTransform* panel = backBlockPanel.get();
    if (!panel) return;
    Popup* top = GetCurrentPopup();
    if (!top) {
        panel->gameObject()->SetActive(false);
        return;
    }
    panel->gameObject()->SetActive(true);
    // The open popups are the other children of the parent, in opening order: this puts the panel
    // directly beneath the top one, dimming everything under it.
    panel->gameObject()->SetSiblingIndex(OpenCount() - 1);
    if (BackBlocking* block = panel->gameObject()->GetComponent<BackBlocking>()) block->SetBackBlock(*top);
}

// Open and Close call this before they use back(): Close works on that entry without testing it
// for null.
void PopupManager::DropClosedEntries() {
    // A popup destroyed from outside (its whole layer torn down) leaves an empty handle behind.
    std::erase_if(openedPopupList, [](const Ref<Popup>& p) { return !p; });
}
