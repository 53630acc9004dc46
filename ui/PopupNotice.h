#pragma once
#include <array>
#include <string>

#include "platform/core/Object.h"
#include "ui/Popup.h"

class GameObject;
class Text;

// A one-line notice with an OK control; closed through the common close path.
class PopupNotice : public Popup {
public:
    enum class NoticeMessageType : int32_t {
        Not_Enough_Jewel = 0,
        Ads_Not_Loaded = 1,
        Not_Prepared_PVP = 2,
        Copy_Complete = 3,
    };
    static constexpr std::array<const char*, 4> keyList = {
        "Popup_Notice_Not_Enough_Jewel", "Popup_Notice_Ads_Not_Loaded", "Popup_Notice_Not_Prepared_PVP",
        "Popup_Notice_Copy_Complete"};

    Ref<Text> textDesc;

    void SetNoticeDesc(NoticeMessageType key);

    // The template: the notice panel under parent.
    static GameObject* Build(GameObject* parent);
};
