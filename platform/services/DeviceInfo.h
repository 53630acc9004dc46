#pragma once
#include <string>

// The device facts and services the interface needs: a stable identifier and the system clipboard.
class DeviceInfo {
public:
    // A random identifier made on first use and kept in the prefs, so it survives restarts.
    static std::string DeviceUniqueIdentifier();
    // The system clipboard when a window system is running; otherwise a clipboard of this process.
    static void SetClipboardText(const std::string& text);
    static std::string GetClipboardText();

    static constexpr const char* DeviceIdKey = "DeviceUniqueIdentifier";
};
