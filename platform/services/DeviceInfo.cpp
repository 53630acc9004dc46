#include "platform/services/DeviceInfo.h"

#include <SDL.h>

namespace {
std::string& LocalClipboard() {
    static std::string text;
    return text;
}

bool HasWindowSystem() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string(driver) != "offscreen" && std::string(driver) != "dummy";
}
}  // namespace

void DeviceInfo::SetClipboardText(const std::string& text) {
    LocalClipboard() = text;
    if (HasWindowSystem()) SDL_SetClipboardText(text.c_str());
}

std::string DeviceInfo::GetClipboardText() {
    if (HasWindowSystem() && SDL_HasClipboardText()) {
        char* raw = SDL_GetClipboardText();
        std::string text = raw ? raw : "";
        SDL_free(raw);
        return text;
    }
    return LocalClipboard();
}
