#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Object.h"
#include "progression/DateTime.h"
#include "ui/Popup.h"

class CustomizeTile;
class GameObject;
class Image;
class InputField;
class TileEditorPhotoImport;
class TileEditorToast;

// The popup that hosts the tile editor, its colour panel and zoom panel. It saves the tile after every
// stroke, every photo import and on close, and on close may offer to play with the edited tile.
class PopupCustomizeTile : public Popup {
public:
    enum class AssessBy : int32_t { LOBBY = 0, TILE_EDIT = 1, ETC = 2 };

    DateTime popupOpenTime;
    AssessBy assessBy = AssessBy::LOBBY;
    bool isDrawStart = false;
    int32_t customizeTileIndex = 0;
    Ref<CustomizeTile> customizeTile;
    Ref<GameObject> colorPicker;
    Ref<InputField> inputTileName;
    Ref<TileEditorPhotoImport> photoImport;
    Ref<TileEditorToast> toast;
    Ref<Image> colorButtonSwatch;

    void SetData(int32_t index, AssessBy by);
    void ColorPickerHideAndShow();
    void DrawStart();
    void SaveTexture();
    // The back key (and every close but the close control): shuts the topmost step of the editor (the
    // crop step, the picture browser, the colour panel) before the editor itself.
    void OnPopupClose() override;
    // The close control: leaves the editor at once, whatever panel is open.
    void CloseEditor();
    void SelectLastCustomTile();
    // Shares the tile and tells the player where its copy was saved.
    void ShareTile();

    void Update() override;

    // Opens the editor as the lobby's customise button does: on the selected custom tile, else slot 0.
    static PopupCustomizeTile* OpenFromLobby();
    // The name the open event reports (its analytics text has spaces for the underscores).
    static std::string AssessByName(AssessBy by);
    static GameObject* Build(GameObject* parent);

private:
    void Subscribe();
    bool subscribed_ = false;
};
