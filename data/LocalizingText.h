#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class Text;

// Shows the localised text of a fixed key on the text of its own object.
class LocalizingText : public Component {
public:
    std::string key;

    LocalizingText() = default;
    explicit LocalizingText(std::string key_) : key(std::move(key_)) {}

    void Awake() override;
    void Start() override;
    void Localizing();

private:
    Ref<Text> text;
};
