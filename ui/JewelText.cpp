/*
 * Writes a jewel count into the Text on the same object and reads it back. Start shows the balance
 * once in either mode, but subscribes to later changes only with isAutoText; OnDestroy undoes that
 * subscription.
 */
#include "ui/JewelText.h"

#include <charconv>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "progression/PlayerDataManager.h"

void JewelText::Awake() {
    textJewel = gameObject()->GetComponent<Text>();
}

void JewelText::Start() {
    SyncJewelText();
    if (!isAutoText) return;
    PlayerDataManager::Instance()->AddEvent(PlayerDataManager::EventType::Jewel_Change,
                                            DataChangeEvent(this, &JewelText::SyncJewelText));
    subscribed_ = true;
}

void JewelText::OnDestroy() {
    // Goes by what Start did, not by isAutoText, which may have changed since.
    if (!subscribed_) return;
    subscribed_ = false;
    if (PlayerDataManager* player = PlayerDataManager::InstanceIfExists())
        player->RemoveEvent(PlayerDataManager::EventType::Jewel_Change,
                            DataChangeEvent(this, &JewelText::SyncJewelText));
}

void JewelText::SetJewelText(int jewel) {
    if (Text* t = textJewel.get()) t->text = std::to_string(jewel);
}

int JewelText::GetCurrentTextInt() const {
    const Text* t = textJewel.get();
    if (!t) return 0;
    int value = 0;
    const char* begin = t->text.data();
    const char* end = begin + t->text.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // The whole text must parse: "12a" stops before the end, and an empty or overflowing number
    // sets ec, so each gives 0.
    return ec == std::errc() && ptr == end ? value : 0;
}

void JewelText::SyncJewelText() {
    SetJewelText(PlayerDataManager::Instance()->GetJewelCount());
}
