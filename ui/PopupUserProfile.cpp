/*
 * Shows the device identifier and copies it on request. Build lays out the panel and hands the
 * label to the popup component, Start later fills that label, and the copy button reads the text
 * back from it.
 */
#include "ui/PopupUserProfile.h"

#include "platform/core/GameObject.h"
#include "platform/services/DeviceInfo.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/PopupManager.h"
#include "ui/PopupNotice.h"
#include "ui/PopupStyle.h"

void PopupUserProfile::Start() {
    if (Text* t = textDeviceID.get()) t->text = DeviceInfo::DeviceUniqueIdentifier();
}

void PopupUserProfile::CopyToClipBoard() {
    // The text comes from the label and not from a second query, so what is copied is what the
    // player sees.
    if (const Text* t = textDeviceID.get()) DeviceInfo::SetClipboardText(t->text);
    // The notice is stacked above this popup, so closing it brings the profile back to the top.
    if (auto* notice = PopupManager::Instance()->Open<PopupNotice>(PopupType::PopupNotice))
        notice->SetNoticeDesc(PopupNotice::NoticeMessageType::Copy_Complete);
}

GameObject* PopupUserProfile::Build(GameObject* parent) {
    PopupStyle::Frame frame =
        PopupStyle::BuildFrame(parent, "PopupUserProfile", {620, 440}, "Popup_User_Profile_Title", true);
    PopupUserProfile* popup = frame.root->AddComponent<PopupUserProfile>();
    PopupStyle::BindClose(frame, popup);
    GameObject* panel = frame.panel->gameObject();
    Text* label = PopupStyle::AddLocalizedText(panel, "DeviceIdLabel", "Popup_User_Profile_Device_ID", 30,
                                               TextAnchor::MiddleCenter, PopupStyle::kLavender);
    label->transform()->Place({0.5f, 1}, {520, 44}, {0, -142}, {0.5f, 1});
    auto* well = PopupStyle::AddImage(panel, "DeviceIdWell", "UI/pill", PopupStyle::kInset);
    // Offsets count down from the panel's top. The caption covers 142 to 186 and the well 196 to
    // 276; the button's upper edge lies at 440 - 140 = 300, so changing one height means moving
    // its neighbours.
    well->transform()->Place({0.5f, 1}, {540, 80}, {0, -196}, {0.5f, 1});
    Text* id = PopupStyle::AddText(well->gameObject(), "DeviceId", 28, TextAnchor::MiddleCenter);
    id->transform()->StretchToParent(24, 0, 24, 0);
    popup->textDeviceID = id;
    PopupStyle::AddButton(panel, "CopyButton", "UI/button_cyan", "Popup_User_Profile_Copy", {0, 40},
                          {260, 100}, [popup] { popup->CopyToClipBoard(); });
    return frame.root;
}
