/*
 * Shows a short message in a popup. Show asks the popup manager for a notice, then SetNoticeDesc
 * turns the enum value into a localisation key by its position in keyList. Build supplies the
 * template, whose OK button and corner control both end in OnPopupClose.
 */
#include "ui/PopupNotice.h"

#include "data/LocalizingStringManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/PopupManager.h"
#include "ui/PopupStyle.h"

void PopupNotice::SetNoticeDesc(NoticeMessageType key) {
    const auto index = static_cast<size_t>(key);
    // A value past the table leaves the text as it was. A negative one becomes a huge size_t and
    // fails the same test; 10 is the last index of the 11 keys.
    if (index >= keyList.size()) return;
    LocalizingStringManager::Instance()->SetLangValue(textDesc.get(), keyList[index]);
}

void PopupNotice::SetNoticeDesc(NoticeMessageType key, const std::string& detail) {
    SetNoticeDesc(key);
    // The detail is added after the key has been applied, on a line of its own; an empty detail
    // adds no stray line break.
    if (Text* text = textDesc.get(); text && !detail.empty()) text->text += "\n" + detail;
}

void PopupNotice::Show(NoticeMessageType key, const std::string& detail) {
    // The result is null when no popup opened or it is of another class, and the message is then
    // dropped.
    if (auto* notice = PopupManager::Instance()->Open<PopupNotice>(PopupType::PopupNotice))
        notice->SetNoticeDesc(key, detail);
}

void PopupNotice::Show(NoticeMessageType key) {
    if (auto* notice = PopupManager::Instance()->Open<PopupNotice>(PopupType::PopupNotice))
        notice->SetNoticeDesc(key);
}

GameObject* PopupNotice::Build(GameObject* parent) {
    PopupStyle::Frame frame =
        PopupStyle::BuildFrame(parent, "PopupNotice", {600, 440}, "Popup_Notice_Title", true);
    PopupNotice* popup = frame.root->AddComponent<PopupNotice>();
    PopupStyle::BindClose(frame, popup);
    GameObject* panel = frame.panel->gameObject();
    Text* desc =
        PopupStyle::AddText(panel, "Desc", 34, TextAnchor::MiddleCenter, PopupStyle::kLavender, true);
    desc->transform()->StretchToParent(48, 150, 48, 124);
    popup->textDesc = desc;
    popup->mainButton = PopupStyle::AddButton(panel, "OkButton", "UI/button_cyan", "Popup_Button_OK", {0, 36},
                                              {260, 100}, [popup] { popup->OnPopupClose(); });
    return frame.root;
}
