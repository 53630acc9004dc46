/*
 * Runs the tile editor as a popup that is reused between visits, joining the painting surface to
 * the player's saved tiles. SetData points it at one custom tile slot and loads that slot's
 * picture and name. From then on the surface's events drive it: a stroke's start hides the colour
 * panel and its end saves the tile. customizeTileIndex names the slot for every save and for the
 * question asked on close, so it has to stay the same from SetData until that question is
 * answered.
 */
#include "tiles/PopupCustomizeTile.h"

#include "ads_analytics/AdMobManager.h"
#include "ads_analytics/AppEventManager.h"
#include "data/GameSetting.h"
#include "data/LocalizingStringManager.h"
#include "platform/core/GameObject.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/GeneralShare.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/PlayerDataManager.h"
#include "tiles/ColorPicker.h"
#include "tiles/ColoringColorScroll.h"
#include "tiles/CustomizeTile.h"
#include "tiles/TileEditorPhotoImport.h"
#include "tiles/TileEditorStyle.h"
#include "tiles/TileEditorToast.h"
#include "tiles/TileEditorView.h"
#include "ui/BannerScreenPanel.h"
#include "ui/PopupAsk.h"
#include "ui/PopupManager.h"

// SetData calls this on each visit, and the flag keeps the listeners from being added twice, which
// would save every stroke twice. Without a surface the flag stays false, so a later call can still
// subscribe.
void PopupCustomizeTile::Subscribe() {
    if (subscribed_ || !customizeTile) return;
    subscribed_ = true;
    customizeTile->eventDrawStart.AddListener([this] { DrawStart(); });
    customizeTile->eventDrawEnd.AddListener([this] { SaveTexture(); });
}

void PopupCustomizeTile::SetData(int32_t index, AssessBy by) {
    Subscribe();
    customizeTileIndex = index;
    // OnPopupClose reads this to decide whether to offer the tile for play, so a stroke from an
    // earlier visit must not carry over.
    isDrawStart = false;
    assessBy = by;
    popupOpenTime = DateTime::Now();
    // A notice left from the last visit (the popup is reused) does not greet this one.
    if (TileEditorToast* notice = toast.get()) notice->Hide();
    PlayerDataManager* player = PlayerDataManager::Instance();
    CustomTileCustomizeData* slot = player->GetCustomTileData(index);
    if (slot && customizeTile) customizeTile->SetCustomizeData(*slot);
    if (InputField* field = inputTileName.get()) {
        // Filled without notifying, because loading a name is not an edit by the player. A missing
        // slot leaves the field empty.
        field->SetTextWithoutNotify(slot ? slot->GetTileName() : std::string());
        if (field->textComponent) field->textComponent->font = LocalizingStringManager::Instance()->GetFont();
    }
    if (AppEventManager* events = AppEventManager::InstanceIfExists())
        events->SendAppEventTileCustomOpen(AssessByName(by));
}

std::string PopupCustomizeTile::AssessByName(AssessBy by) {
    switch (by) {
        case AssessBy::LOBBY:
            return "LOBBY";
        case AssessBy::TILE_EDIT:
            return "TILE EDIT";
        case AssessBy::ETC:
            return "ETC";
    }
    // Reached only by a value outside the enum, such as an integer cast to it.
    return "ETC";
}

void PopupCustomizeTile::ColorPickerHideAndShow() {
    if (GameObject* panel = colorPicker.get()) panel->SetActive(!panel->activeSelf());
}

// Runs on every press on the canvas, whichever tool is chosen, so erasing or picking a colour also
// counts as having drawn.
void PopupCustomizeTile::DrawStart() {
    isDrawStart = true;
    if (GameObject* panel = colorPicker.get()) panel->SetActive(false);
}

// Writes the picture and the name together. It also runs after a photo import, since ImportPicture
// raises the same end event as a stroke. With no name field the tile is saved under an empty name.
void PopupCustomizeTile::SaveTexture() {
    if (!customizeTile) return;
    const std::string name = inputTileName ? inputTileName->text() : std::string();
    PlayerDataManager::Instance()->SaveCustomTileData(customizeTileIndex, *customizeTile->GetTexture(), name);
}

void PopupCustomizeTile::CloseEditor() {
    // Hidden first because OnPopupClose would otherwise use up this call on hiding the panel and
    // leave the editor open.
    if (GameObject* panel = colorPicker.get()) panel->SetActive(false);
    OnPopupClose();
}

// Each call closes one layer: first whatever the photo import has open, then the colour panel, and
// only then the editor. With the colour panel showing, the first call hides it and returns, and
// the second one saves and closes.
void PopupCustomizeTile::OnPopupClose() {
    if (photoImport && photoImport->CloseTopPanel()) return;
    if (GameObject* panel = colorPicker.get(); panel && panel->activeSelf()) {
        panel->SetActive(false);
        return;
    }
    // Strokes are already saved as they end; this save also catches a name typed after the last
    // one.
    SaveTexture();
    // Closing the editor is when the painting is done: it is written now, not after the rest.
    PlayerDataManager::Instance()->SaveSoon();
    Popup::OnPopupClose();
    if (AppEventManager* events = AppEventManager::InstanceIfExists()) events->SendAppEventTileCustomClose();
    // The ad depends on the length of the visit, counted from SetData. A visit exactly as long as
    // the limit already qualifies.
    if (DateTime::Now().TotalSeconds() - popupOpenTime.TotalSeconds() >=
        GameSetting::customizeStayInterstitialSecond) {
        if (AdMobManager* ads = AdMobManager::InstanceIfExists())
            ads->ShowInterstitial(InterstitialAdPlacement::CustomToLobby);
    }
    PlayerDataManager* player = PlayerDataManager::Instance();
    // There is nothing to ask when no stroke was started or when the edited tile is already the
    // one in play.
    if (!isDrawStart || player->IsSelectedTile(SelectTileType::Custom, customizeTileIndex)) return;
    // The question sits above this (closed) popup, so nothing can reopen the editor before the answer.
    if (auto* ask = PopupManager::Instance()->Open<PopupAsk>(PopupType::PopupAsk))
        ask->SetAskSetting(
            PopupAsk::AskMessageType::_Change_Selected_Tile_To_Last_Custom,
            [this] { SelectLastCustomTile(); }, nullptr);
}

// Runs when the question is answered, not when it is asked, and reads the slot index at that
// moment.
void PopupCustomizeTile::SelectLastCustomTile() {
    PlayerDataManager::Instance()->SetSelectedTileIndex(SelectTileType::Custom, customizeTileIndex);
}

void PopupCustomizeTile::ShareTile() {
    if (!customizeTile) return;
    const GeneralShare::Result result = customizeTile->ShareTileImage();
    TileEditorToast* notice = toast.get();
    // An empty copy path is the sign of failure here, and diskFull only chooses which message
    // explains it.
    if (result.copyPath.empty()) {
        if (notice)
            notice->Show(TileEditorStyle::Localized(result.diskFull ? "Tile_Editor_Share_Disk_Full"
                                                                    : "Tile_Editor_Share_Failed"));
        return;
    }
    // The path goes to the clipboard even when there is no toast to show it.
    DeviceInfo::SetClipboardText(result.copyPath);
    if (notice) {
        std::string text = TileEditorStyle::Localized("Tile_Editor_Share_Saved");
        // The 3 is the length of "{0}". A text such as "Saved: {0}" with the path pics/a.png
        // becomes "Saved: pics/a.png"; a translation without the placeholder is shown unchanged.
        if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, result.copyPath);
        notice->Show(text);
    }
}

void PopupCustomizeTile::Update() {
    // The colour button's swatch shows the colour the pen paints with.
    if (Image* swatch = colorButtonSwatch.get(); swatch && customizeTile && customizeTile->colorPicker) {
        const Color c = customizeTile->colorPicker->selectedColor;
        // Alpha is fixed at 1 so that the swatch stays visible whatever alpha the chosen colour
        // has.
        swatch->color = {c.r, c.g, c.b, 1};
    }
}

PopupCustomizeTile* PopupCustomizeTile::OpenFromLobby() {
    PlayerDataManager* player = PlayerDataManager::Instance();
    // The selected index counts only when a custom tile is selected; for another tile type it
    // would not be a custom slot number, so slot 0 is opened instead.
    const int index = player->IsSelectCustomizeTile() ? player->GetSelectedTileIndex() : 0;
    auto* popup = PopupManager::Instance()->Open<PopupCustomizeTile>(PopupType::PopupCustomizeTile);
    if (popup) popup->SetData(index, AssessBy::LOBBY);
    return popup;
}

GameObject* PopupCustomizeTile::Build(GameObject* parent) {
    GameObject* root = GameObject::Create("PopupCustomizeTile", parent);
    root->transform()->StretchToParent();
    // The editor shows the banner; its tool rows stay above it. The body carries the inset, since
    // the popup manager sizes the root itself each time it opens the popup.
    GameObject* body = GameObject::Create("Body", root);
    body->transform()->StretchToParent();
    body->AddComponent<BannerScreenPanel>()->applyType = BannerScreenPanel::ApplyType::Size;
    TileEditorView view = BuildTileEditorView(body);
    PopupCustomizeTile* popup = root->AddComponent<PopupCustomizeTile>();
    // Drawing needs the whole screen: a background tap must not close the editor mid-stroke.
    popup->useBackBlockClose = false;
    popup->customizeTile = view.editor;
    popup->colorPicker = view.colorPanel;
    popup->inputTileName = view.nameField;
    popup->photoImport = view.photoImport;
    popup->toast = view.toast;
    popup->colorButtonSwatch = view.colorButtonSwatch;
    // Bound to CloseEditor and not to OnPopupClose, so one tap does not stop at an open colour
    // panel.
    view.closeButton->onClick.AddListener([popup] { popup->CloseEditor(); });
    view.colorButton->onClick.AddListener([popup] { popup->ColorPickerHideAndShow(); });
    CustomizeTile* editor = view.editor;
    view.cameraButton->onClick.AddListener([editor] { editor->TakePhoto(); });
    view.galleryButton->onClick.AddListener([editor] { editor->LoadFromGallery(); });
    view.shareButton->onClick.AddListener([popup] { popup->ShareTile(); });
    return root;
}
