#pragma once
#include "platform/input/Input.h"

// SDL key symbols to the game's key codes.
class SdlKeyMap {
public:
    // KeyCode::None for keys the game does not read.
    static KeyCode FromSdl(int sdlKeycode);
};
