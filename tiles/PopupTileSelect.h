#pragma once
#include <functional>
#include <vector>

#include "platform/core/Object.h"
#include "ui/Popup.h"

class Component;
class CustomTileCustomizeData;
class GameObject;
class RectTransform;
class Text;
class TileListScroll;
class Toggle;

// The tile collection: a tab of ready-made skins and a tab of the player's custom tiles, the name of
// the selected tile, and the way to the puzzle draw.
class PopupTileSelect : public Popup {
public:
    // How the custom-tile tab gets its list. The custom-tile code sets both once at start-up; until
    // then the custom tab is shown but cannot be switched to.
    struct CustomTileTab {
        // Builds the list inside host and returns its component (enabled and disabled with the tab).
        std::function<Component*(RectTransform* host)> build;
        // Fills that list from the player's custom tiles; called at every opening.
        std::function<void(Component* list, std::vector<CustomTileCustomizeData>& tiles)> initScroll;
    };
    // The single place where the custom-tile list attaches to this popup.
    static void AttachCustomTileList(CustomTileTab tab);

    Ref<Text> tileName;
    Ref<Toggle> tileScrollToggle;
    Ref<Toggle> customtileScrollToggle;
    Ref<TileListScroll> tileScroll;
    // The custom tab's list (none until attached) and the area it is built in.
    Ref<Component> customtileScroll;
    Ref<RectTransform> customtileHost;

    void SetData();
    void SyncTileName();
    void PlayChangeTapSound(bool isOn);
    void OpenGachaPopup();

    void OnOpenAnimationStart() override;
    void OnOpenAnimationEnd() override;
    void OnPopupShow() override;
    void OnDisable() override;
    // The jewel counter shows above this popup, where skins are bought.
    void SetUILayer() override;

    static GameObject* Build(GameObject* parent);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Builds the custom list the first time the popup opens after it was attached.
    void EnsureCustomTileList();
    void SetListsEnabled(bool enabled);
    static CustomTileTab& AttachedTab();

    bool returning_ = false;      // shown before and not closed since: reopening keeps the tab
    bool showingCustom_ = false;  // the custom tab is the one in view
};
