#pragma once
#include <memory>

#include "platform/core/Component.h"

class Sprite;

// Gives the image of its own object the picture made for the device language.
class LocalizeImage : public Component {
public:
    std::shared_ptr<Sprite> spriteEN;
    std::shared_ptr<Sprite> spriteKO;
    std::shared_ptr<Sprite> spriteJP;

    void Start() override;
};
