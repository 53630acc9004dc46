#pragma once
#include <functional>
#include <string>

// Opens a web page in the desktop's browser. Only http and https addresses are opened, and the
// opener program is started directly with the address as its one argument, never through a shell.
class UrlOpener {
public:
    // True when the address was handed on (not whether a browser appeared).
    static bool OpenURL(const std::string& url);
    // http:// or https:// followed by something, without control characters.
    static bool IsWebAddress(const std::string& url);
    // Receives the addresses instead of the desktop opener (tests); an empty function restores it.
    static void UseHandler(std::function<void(const std::string&)> handler);
};
