/*
 * Runs the add button from click to import popup. OnClick opens the file chooser and starts a
 * sequence that polls it across frames, so the lobby keeps running meanwhile. dialog_ is the
 * shared state: it is set while a chooser is open and cleared before the outcome is shown.
 */
#include "lobby/LobbyAddSongButton.h"

#include "data/LocalizingStringManager.h"
#include "lobby/LobbySongPickerStyle.h"
#include "lobby/PopupSongImport.h"
#include "platform/core/GameObject.h"
#include "platform/services/NativeFileDialog.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/PopupNotice.h"

// Defined here, where NativeFileDialog is a complete type, because the unique_ptr to it can't be
// destroyed with just the header's forward declaration.
LobbyAddSongButton::LobbyAddSongButton() = default;
LobbyAddSongButton::~LobbyAddSongButton() = default;

void LobbyAddSongButton::OnClick() {
    // Allows one chooser at a time, and none while the import popup is open.
    if (dialog_ || PopupSongImport::IsOpen()) return;
    dialog_ = NativeFileDialog::OpenFile(
        LocalizingStringManager::Instance()->GetLangValue("Lobby_Add_Song_Browse_Title"), "Songs",
        "*.mid *.MID *.midi *.MIDI *.json *.JSON");
    if (!dialog_) {
        PopupNotice::Show(PopupNotice::NoticeMessageType::Song_File_Drop_Only);
        return;
    }
    StartSequence(WaitForDialog());
}

Sequence LobbyAddSongButton::WaitForDialog() {
    co_await WaitUntil{[this] { return !dialog_ || dialog_->Poll(); }};
    if (!dialog_) co_return;
    const bool failed = dialog_->failed();
    // Both results are copied out first, because the reset below destroys the dialog that supplies
    // them.
    const std::string path = dialog_->path();
    dialog_.reset();
    if (failed)
        PopupNotice::Show(PopupNotice::NoticeMessageType::Song_File_Drop_Only);
    else if (!path.empty())
        PopupSongImport::Show(path);
}

LobbyAddSongButton* LobbyAddSongButton::Build(GameObject* list) {
    using namespace LobbyStyle;
    Image* plate = AddImage(list, "AddSongButton", "UI/button_pink");
    plate->raycastTarget = true;
    plate->pixelsPerUnitMultiplier = 1.6f;
    plate->transform()->Place({0.5f, 0}, {280, 72}, {0, 12}, {0.5f, 0});
    Text* plus = AddText(plate->gameObject(), "Plus", 48, TextAnchor::MiddleCenter, true);
    plus->text = "+";
    plus->transform()->Place({0, 0.5f}, {56, 70}, {16, 4}, {0, 0.5f});
    Text* label =
        AddText(plate->gameObject(), "Label", 30, TextAnchor::MiddleCenter, true, Color::white(), 16);
    LocalizingStringManager::Instance()->SetLangValue(label, "Lobby_Add_Song");
    label->transform()->StretchToParent(64, 8, 16, 6);
    LobbyAddSongButton* add = plate->gameObject()->AddComponent<LobbyAddSongButton>();
    Button* button = plate->gameObject()->AddComponent<Button>();
    button->pressedScale = 0.94f;
    // The captured pointer stays usable because the button and this component sit on the same
    // object.
    button->onClick.AddListener([add] { add->OnClick(); });
    return add;
}
