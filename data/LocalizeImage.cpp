/*
 * Chooses the sprite once, at start, with the English one for languages other than Japanese and
 * Korean, then sizes the image to the sprite it was just given.
 */
#include "data/LocalizeImage.h"

#include "data/LocalizingStringManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

void LocalizeImage::Start() {
    Image* image = GetComponent<Image>();
    if (!image) return;
    switch (LocalizingStringManager::Instance()->language()) {
        case SystemLanguage::Japanese:
            image->sprite = spriteJP;
            break;
        case SystemLanguage::Korean:
            image->sprite = spriteKO;
            break;
        default:
            image->sprite = spriteEN;
            break;
    }
    image->SetNativeSize();
}
