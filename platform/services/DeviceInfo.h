#pragma once
#include <string>

// The system clipboard for the interface (the device's identity is DeviceIdentity's).
class DeviceInfo {
public:
    // The system clipboard when a window system is running; otherwise a clipboard of this process.
    static void SetClipboardText(const std::string& text);
    static std::string GetClipboardText();
};
