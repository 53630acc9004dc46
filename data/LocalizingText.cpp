/*
 * Finds the Text on its own object in Awake, before Start first runs Localizing to fill it.
 */
#include "data/LocalizingText.h"

#include "data/LocalizingStringManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

void LocalizingText::Awake() {
    text = GetComponent<Text>();
}

void LocalizingText::Start() {
    Localizing();
}

void LocalizingText::Localizing() {
    LocalizingStringManager::Instance()->SetLangValue(text.get(), key);
}
