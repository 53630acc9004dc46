/*
 * Copies a popup's colour to the image found in Awake, and passes taps to the popup manager, which
 * decides what closes.
 */
#include "ui/BackBlocking.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"

void BackBlocking::Awake() {
    image = gameObject()->GetComponent<Image>();
}

void BackBlocking::SetBackBlock(const Popup& popup) {
    if (Image* i = image.get()) i->color = popup.colorBackBlock;
}

void BackBlocking::OnClickBackBlock() {
    PopupManager::Instance()->CloseByBackBlock();
}

void BackBlocking::OnPointerClick(PointerEventData&) {
    OnClickBackBlock();
}
