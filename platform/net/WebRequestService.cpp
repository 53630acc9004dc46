#include "platform/net/WebRequestService.h"

#include <curl/curl.h>

#include <algorithm>

#include "platform/net/WebRequest.h"

struct WebRequestService::Transfer {
    std::shared_ptr<WebRequest> request;
    CURL* easy = nullptr;
    bool tooLarge = false;
};

namespace {
size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<WebRequestService::Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->request->bodySize() + bytes > transfer->request->maxAnswerBytes()) {
        transfer->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    transfer->request->AppendBody(data, bytes);
    return bytes;
}

void Configure(CURL* easy, WebRequestService::Transfer& transfer) {
    const WebRequest& request = *transfer.request;
    const WebRequestLimits& limits = WebRequest::Limits();
    curl_easy_setopt(easy, CURLOPT_URL, request.url().c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxAnswerBytes()));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Keyfall");
    if (request.method() == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.requestBody().size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.requestBody().c_str());
    }
}
}  // namespace

WebRequestService& WebRequestService::Get() {
    static WebRequestService service;
    return service;
}

WebRequestService::WebRequestService() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
}

WebRequestService::~WebRequestService() {
    OnReset();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void WebRequestService::Start(const std::shared_ptr<WebRequest>& request) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->easy = curl_easy_init();
    if (!transfer->easy || !multi_) {
        if (transfer->easy) curl_easy_cleanup(transfer->easy);
        request->Finish(WebRequest::Result::ConnectionError, 0, "no transfer available");
        return;
    }
    Configure(transfer->easy, *transfer);
    curl_multi_add_handle(static_cast<CURLM*>(multi_), transfer->easy);
    transfers_.push_back(std::move(transfer));
    Runtime::Get().AddSystem(this);
}

void WebRequestService::Poll() {
    if (transfers_.empty()) return;
    CURLM* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        if (!transfer) continue;
        long code = 0;
        curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &code);
        const CURLcode outcome = message->data.result;
        if (outcome != CURLE_OK) {
            const char* why = transfer->tooLarge ? "answer too large" : curl_easy_strerror(outcome);
            transfer->request->Finish(WebRequest::Result::ConnectionError, code, why);
        } else if (code >= 400 || code < 100) {
            transfer->request->Finish(WebRequest::Result::ProtocolError, code,
                                      "HTTP " + std::to_string(code));
        } else {
            transfer->request->Finish(WebRequest::Result::Success, code, {});
        }
        curl_multi_remove_handle(multi, transfer->easy);
        curl_easy_cleanup(transfer->easy);
        transfer->easy = nullptr;
    }
    std::erase_if(transfers_, [](const std::unique_ptr<Transfer>& t) { return t->easy == nullptr; });
}

void WebRequestService::Abandon(Transfer& transfer) {
    if (!transfer.easy) return;
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer.easy);
    curl_easy_cleanup(transfer.easy);
    transfer.easy = nullptr;
    transfer.request->Finish(WebRequest::Result::ConnectionError, 0, "abandoned");
}

void WebRequestService::OnReset() {
    for (auto& transfer : transfers_) Abandon(*transfer);
    transfers_.clear();
}
