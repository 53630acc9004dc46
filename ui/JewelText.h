#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class Text;

// Drives a text that shows a jewel count. With isAutoText it follows every change of the balance;
// without it (the counter of the jewel display) it shows what it is told.
class JewelText : public Component {
public:
    Ref<Text> textJewel;
    bool isAutoText = true;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetJewelText(int jewel);
    // The number shown; 0 when the text is not a number.
    int GetCurrentTextInt() const;

private:
    void SyncJewelText();
    bool subscribed_ = false;
};
