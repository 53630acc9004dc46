#include "platform/net/ServiceUrl.h"

#include "platform/core/TextTrim.h"

namespace {
bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}
}  // namespace

std::string ServiceUrl(const std::string& host, const std::string& path) {
    std::string base(Trim(host));
    if (base.empty()) return {};
    if (!StartsWith(base, "http://") && !StartsWith(base, "https://")) {
        if (base.find("://") != std::string::npos) return {};
        base = "https://" + base;
    }
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (!path.empty() && path.front() != '/') base += '/';
    return base + path;
}
