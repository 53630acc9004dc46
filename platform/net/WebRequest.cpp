#include "platform/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>

#include "platform/net/WebRequestService.h"

namespace {
std::string Escape(const std::string& s) {
    char* escaped = curl_easy_escape(nullptr, s.c_str(), static_cast<int>(s.size()));
    if (!escaped) return {};
    std::string out(escaped);
    curl_free(escaped);
    return out;
}

std::shared_ptr<WebRequest> Begin(std::string method, const std::string& url, std::string body,
                                  size_t maxAnswerBytes) {
    auto request = std::make_shared<WebRequest>(std::move(method), url, std::move(body));
    request->SetMaxAnswerBytes(std::min(maxAnswerBytes, WebRequest::Limits().maxAnswerBytes));
    if (url.empty()) {
        // A service without an address is switched off: fail at once, no traffic.
        request->Finish(WebRequest::Result::ConnectionError, 0, "no address");
        return request;
    }
    WebRequestService::Get().Start(request);
    return request;
}
}  // namespace

WebRequestLimits& WebRequest::Limits() {
    static WebRequestLimits limits;
    return limits;
}

std::string WebRequest::EncodeForm(const Form& form) {
    std::string body;
    for (const auto& [key, value] : form) {
        if (!body.empty()) body += '&';
        body += Escape(key);
        body += '=';
        body += Escape(value);
    }
    return body;
}

std::string WebRequest::EscapePath(const std::string& path) {
    std::string out;
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        out += Escape(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        out += '/';
        start = slash + 1;
    }
    return out;
}

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, size_t maxAnswerBytes) {
    return Begin("GET", url, {}, maxAnswerBytes);
}

std::shared_ptr<WebRequest> WebRequest::Post(const std::string& url, const Form& form,
                                             size_t maxAnswerBytes) {
    return Begin("POST", url, EncodeForm(form), maxAnswerBytes);
}

void WebRequest::Finish(Result result, long responseCode, std::string error) {
    result_ = result;
    responseCode_ = responseCode;
    error_ = std::move(error);
    // A failed request has no answer: callers never see a partial body.
    if (result != Result::Success) body_.clear();
}
