/*
 * Translates an SDL key symbol in two steps: a switch for named keys, then a pass-through for
 * printable ASCII, which relies on KeyCode using the same values in that range.
 */
#include "platform/backend/SdlKeyMap.h"

#include <SDL.h>

KeyCode SdlKeyMap::FromSdl(int sym) {
    switch (sym) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
        // Both Enter keys give one code, so callers can't tell them apart.
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;  // the phone's back key
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_F11:
            return KeyCode::F11;
        case SDLK_F12:
            return KeyCode::F12;
        default:
            break;
    }
    // Printable ASCII keys (letters come as lower case) keep their character code.
    if (sym >= SDLK_SPACE && sym <= '~') return static_cast<KeyCode>(sym);
    // Keys such as F1 or the keypad digits end here: SDL numbers them far above '~', so the range
    // test rejects them.
    return KeyCode::None;
}
