#include "platform/net/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <vector>

extern char** environ;

namespace {
std::function<void(const std::string&)>& Handler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}

bool HasPrefixIgnoringCase(const std::string& s, const std::string& prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Openers started earlier and not yet reaped. xdg-open hands the page to the browser and exits, so
// each is collected without waiting at the next open.
std::vector<pid_t>& Started() {
    static std::vector<pid_t> started;
    return started;
}

void Launch(const std::string& url) {
    std::erase_if(Started(), [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) == 0)
        Started().push_back(pid);
}
}  // namespace

bool UrlOpener::IsWebAddress(const std::string& url) {
    for (const char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == ' ') return false;
    for (const std::string prefix : {"http://", "https://"})
        if (HasPrefixIgnoringCase(url, prefix) && url.size() > prefix.size()) return true;
    return false;
}

bool UrlOpener::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) return false;
    if (Handler()) {
        Handler()(url);
        return true;
    }
    Launch(url);
    return true;
}

void UrlOpener::UseHandler(std::function<void(const std::string&)> handler) {
    Handler() = std::move(handler);
}
