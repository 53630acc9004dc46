/*
 * Asks a yes/no question and runs the action that belongs to the answer. SetAskSetting stores both
 * actions and the message; the buttons and the back key then go through SelectYes or SelectNo to
 * CloseThen, which closes the popup first. Calling OnPopupClose directly runs neither action.
 */
#include "ui/PopupAsk.h"

#include <utility>

#include "data/LocalizingStringManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/PopupStyle.h"

void PopupAsk::SetAskSetting(AskMessageType key, std::function<void()> yes, std::function<void()> no) {
    yesAction = std::move(yes);
    noAction = std::move(no);
    const auto index = static_cast<size_t>(key);
    // A key outside keyList leaves the previous text standing, though the actions are already
    // replaced. A negative key becomes a huge size_t and fails the same test.
    if (index < keyList.size())
        LocalizingStringManager::Instance()->SetLangValue(textDesc.get(), keyList[index]);
}

void PopupAsk::SetAskSetting(AskMessageType key, const std::string& param, std::function<void()> yes,
                             std::function<void()> no) {
    yesAction = std::move(yes);
    noAction = std::move(no);
    const auto index = static_cast<size_t>(key);
    if (index < keyList.size())
        LocalizingStringManager::Instance()->SetLangValueParam(textDesc.get(), keyList[index], param);
}

void PopupAsk::SelectYes() {
    CloseThen(yesAction);
}

void PopupAsk::SelectNo() {
    CloseThen(noAction);
}

void PopupAsk::OnBackKey() {
    // Back counts as No, so noAction runs; the base version would just close.
    if (canBackButtonClose) SelectNo();
}

void PopupAsk::CloseThen(const std::function<void()>& action) {
    // A copy: the action may open another question, which reuses this popup and its fields.
    const std::function<void()> run = action;
    // Closing comes first, since Close takes no popup argument and could otherwise hit one the
    // action has just opened. The popup's closeEvent therefore runs before the action.
    OnPopupClose();
    if (run) run();
}

GameObject* PopupAsk::Build(GameObject* parent) {
    PopupStyle::Frame frame =
        PopupStyle::BuildFrame(parent, "PopupAsk", {620, 480}, "Popup_Ask_Title", false);
    PopupAsk* popup = frame.root->AddComponent<PopupAsk>();
    GameObject* panel = frame.panel->gameObject();
    Text* desc =
        PopupStyle::AddText(panel, "Desc", 34, TextAnchor::MiddleCenter, PopupStyle::kLavender, true);
    desc->transform()->StretchToParent(48, 160, 48, 124);
    popup->textDesc = desc;
    PopupStyle::AddButton(panel, "NoButton", "UI/button_violet", "Popup_Button_No", {-138, 40}, {240, 100},
                          [popup] { popup->SelectNo(); });
    // Yes becomes the main button, so Enter or Space confirms the question.
    popup->mainButton = PopupStyle::AddButton(panel, "YesButton", "UI/button_pink", "Popup_Button_Yes",
                                              {138, 40}, {240, 100}, [popup] { popup->SelectYes(); });
    return frame.root;
}
