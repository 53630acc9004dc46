/*
 * Keeps a random device identifier in the prefs and passes text to and from SDL's clipboard, with
 * a string local to the process standing in when no real window system is running.
 */
#include "platform/services/DeviceInfo.h"

#include <SDL.h>

#include <random>

#include "platform/storage/Prefs.h"

namespace {
std::string& LocalClipboard() {
    static std::string text;
    return text;
}

std::string MakeIdentifier() {
    std::random_device device;
    std::uniform_int_distribution<int> nibble(0, 15);
    std::string id;
    // Each hexadecimal digit carries 4 bits, so 32 digits give 128 random bits.
    for (int i = 0; i < 32; ++i) id += "0123456789abcdef"[nibble(device)];
    return id;
}

bool HasWindowSystem() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string(driver) != "offscreen" && std::string(driver) != "dummy";
}
}  // namespace

std::string DeviceInfo::DeviceUniqueIdentifier() {
    std::string id = Prefs::GetString(DeviceIdKey);
    if (id.empty()) {
        id = MakeIdentifier();
        Prefs::SetString(DeviceIdKey, id);
    }
    return id;
}

void DeviceInfo::SetClipboardText(const std::string& text) {
    // The local copy is written in both cases, so a read still finds the text when the system
    // clipboard holds none.
    LocalClipboard() = text;
    if (HasWindowSystem()) SDL_SetClipboardText(text.c_str());
}

std::string DeviceInfo::GetClipboardText() {
    if (HasWindowSystem() && SDL_HasClipboardText()) {
        char* raw = SDL_GetClipboardText();
        std::string text = raw ? raw : "";
        // SDL allocated this text, so it is copied first and then released with SDL_free.
        SDL_free(raw);
        return text;
    }
    return LocalClipboard();
}
