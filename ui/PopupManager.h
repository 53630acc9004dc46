#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/MonoSingleton.h"
#include "platform/core/Object.h"
#include "ui/PopupType.h"

class Camera;
class DynamicCanvasScaler;
class GameObject;
class Popup;
class RectTransform;

// The stack of open dialogs, drawn on a layer of its own above the scene. The newest popup is on top;
// only it reacts to the back key and to a tap on the dimmed background, and closing removes it.
class PopupManager : public MonoSingleton<PopupManager> {
public:
    // The popup layer's sorting order: above the displays' normal place (9), below their raised one (11).
    static constexpr int kLayerDepth = 10;

    std::vector<Ref<Popup>> openedPopupList;
    Ref<Camera> popupCamera;
    Ref<DynamicCanvasScaler> canvasScaler;
    Ref<RectTransform> popupParent;
    Ref<RectTransform> backBlockPanel;

    // Opens a popup of that kind on top; none (with one error line) when the kind has no template.
    Popup* Open(PopupType type, std::function<void()> closeEvent = nullptr);
    template <class T>
    T* Open(PopupType type, std::function<void()> closeEvent = nullptr) {
        return dynamic_cast<T*>(Open(type, std::move(closeEvent)));
    }
    void Close();
    void CloseAllPopup();
    Popup* GetCurrentPopup() const;
    PopupType GetCurrentPopupType() const;
    void CloseByBackBlock();
    // The object's world position as a viewport point (0..1 across the screen), z dropped.
    Vector2 GetViewportPos(const GameObject* object) const;
    Camera* GetPopupCamera() const { return popupCamera.get(); }
    DynamicCanvasScaler* GetCanvasScaler() const { return canvasScaler.get(); }
    int OpenCount() const { return static_cast<int>(openedPopupList.size()); }

    // Receives "open PopupX" and "close PopupX" for every popup (the headless run prints them).
    static void SetTraceCallback(std::function<void(const std::string&)> trace);

    void Awake() override;

private:
    void BuildLayer();
    void SetBackBlockBlur();
    void DropClosedEntries();
    static void Trace(const std::string& line);
};
