/*
 * Pairs popup kinds with the Build functions that make their templates.
 */
#include "ui/PopupTemplates.h"

#include "ui/PopupAsk.h"
#include "ui/PopupItemGet.h"
#include "ui/PopupLevelUp.h"
#include "ui/PopupLobbySpin.h"
#include "ui/PopupNotice.h"
#include "ui/PopupUserProfile.h"

// No row gives a sizeDelta, so each keeps the zero default and its root covers the whole popup
// layer.
std::vector<PopupTemplateEntry> GamePopupTemplates() {
    return {
        {PopupType::PopupNotice, PopupNotice::Build},
        {PopupType::PopupAsk, PopupAsk::Build},
        {PopupType::PopupUserProfile, PopupUserProfile::Build},
        {PopupType::PopupItemGet, PopupItemGet::Build},
        {PopupType::PopupLevelUp, PopupLevelUp::Build},
        {PopupType::PopupLobbySpin, PopupLobbySpin::Build},
    };
}
