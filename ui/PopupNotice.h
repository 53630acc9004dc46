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
        Save_Failed = 4,
        Song_Added = 5,
        Song_Not_Added = 6,
        Song_Not_Removed = 7,
        Song_File_Drop_Only = 8,
        Song_Already_Added = 9,
        Disk_Full = 10,
    };
    static constexpr std::array<const char*, 11> keyList = {"Popup_Notice_Not_Enough_Jewel",
                                                            "Popup_Notice_Ads_Not_Loaded",
                                                            "Popup_Notice_Not_Prepared_PVP",
                                                            "Popup_Notice_Copy_Complete",
                                                            "Popup_Notice_Save_Failed",
                                                            "Popup_Notice_Song_Added",
                                                            "Popup_Notice_Song_Not_Added",
                                                            "Popup_Notice_Song_Not_Removed",
                                                            "Popup_Notice_Song_File_Drop_Only",
                                                            "Popup_Notice_Song_Already_Added",
                                                            "Popup_Notice_Disk_Full"};

    Ref<Text> textDesc;

    void SetNoticeDesc(NoticeMessageType key);
    // The message followed by a line of detail that is not localised (what a file import said).
    void SetNoticeDesc(NoticeMessageType key, const std::string& detail);
    // Opens a notice with that message on top of the stack.
    static void Show(NoticeMessageType key);
    static void Show(NoticeMessageType key, const std::string& detail);

    // The template: the notice panel under parent.
    static GameObject* Build(GameObject* parent);
};
