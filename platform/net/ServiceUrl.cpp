#include "platform/net/ServiceUrl.h"

namespace {
bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

std::string Trimmed(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const size_t last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}
}  // namespace

std::string ServiceUrl(const std::string& host, const std::string& path) {
    std::string base = Trimmed(host);
    if (base.empty()) return {};
    if (!StartsWith(base, "http://") && !StartsWith(base, "https://")) {
        if (base.find("://") != std::string::npos) return {};
        base = "https://" + base;
    }
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (!path.empty() && path.front() != '/') base += '/';
    return base + path;
}
