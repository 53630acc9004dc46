#pragma once
#include <array>
#include <functional>
#include <string>

#include "platform/core/Object.h"
#include "ui/Popup.h"

class GameObject;
class Text;

// A yes/no question. Either answer closes the popup first and then runs its action.
class PopupAsk : public Popup {
public:
    enum class AskMessageType : int32_t {
        Add_Custom_Tile_Slot = 0,
        _Change_Selected_Tile_To_Last_Custom = 1,
        Remove_Player_Song = 2,
    };
    static constexpr std::array<const char*, 3> keyList = {"Popup_Ask_Add_Custom_Tile_Slot",
                                                           "Popup_Ask_Change_Selected_Tile_To_Last_Custom",
                                                           "Popup_Ask_Remove_Player_Song"};

    std::function<void()> yesAction;
    std::function<void()> noAction;
    Ref<Text> textDesc;

    void SetAskSetting(AskMessageType key, std::function<void()> yes, std::function<void()> no);
    // The question's text filled with the parameter.
    void SetAskSetting(AskMessageType key, const std::string& param, std::function<void()> yes,
                       std::function<void()> no);
    void SelectYes();
    void SelectNo();
    // The back key answers No, as the question's cancel.
    void OnBackKey() override;

    static GameObject* Build(GameObject* parent);

private:
    void CloseThen(const std::function<void()>& action);
};
