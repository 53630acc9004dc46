#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Limits every request runs under. Tests shorten the timeouts so hostile servers cost little time.
struct WebRequestLimits {
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
    // Answers longer than this are cut off and the request fails. Each service asks for less: what
    // its answers need.
    size_t maxAnswerBytes = 16u * 1024u * 1024u;
    int maxRedirects = 5;
};

// One HTTP request run by the web-request service. It is started by Get or Post and advances while
// the frame loop runs; callers poll isDone() once per frame, typically from a sequence:
//
//   auto request = WebRequest::Post(url, {{"reqData", json}});
//   co_await WaitUntil{[&request] { return request->isDone(); }};
//
// Only http and https are spoken, also across redirects, and TLS certificates are verified. An
// empty address fails at once without any traffic.
class WebRequest {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError };
    using Form = std::vector<std::pair<std::string, std::string>>;

    // `maxAnswerBytes` bounds the answer of this request (within Limits().maxAnswerBytes); a longer
    // answer fails the request.
    static std::shared_ptr<WebRequest> Get(const std::string& url, size_t maxAnswerBytes = SIZE_MAX);
    // The fields are sent URL-encoded as application/x-www-form-urlencoded.
    static std::shared_ptr<WebRequest> Post(const std::string& url, const Form& form,
                                            size_t maxAnswerBytes = SIZE_MAX);

    static WebRequestLimits& Limits();
    // "a=1&b=x%20y": the body a form is sent as.
    static std::string EncodeForm(const Form& form);
    // A path for a URL with every character but letters, digits, "-._~" and the "/" between its
    // parts percent-escaped: "new banner#2.png" gives "new%20banner%232.png".
    static std::string EscapePath(const std::string& path);

    bool isDone() const { return result_ != Result::InProgress; }
    Result result() const { return result_; }
    bool succeeded() const { return result_ == Result::Success; }
    long responseCode() const { return responseCode_; }
    const std::string& error() const { return error_; }
    // The answer body (bytes in a string); complete only once the request succeeded.
    const std::string& text() const { return body_; }

    // For the service that runs the transfer.
    void AppendBody(const char* data, size_t size) { body_.append(data, size); }
    size_t bodySize() const { return body_.size(); }
    void Finish(Result result, long responseCode, std::string error);

    WebRequest(std::string method, std::string url, std::string body)
        : method_(std::move(method)), url_(std::move(url)), requestBody_(std::move(body)) {}
    const std::string& method() const { return method_; }
    const std::string& url() const { return url_; }
    const std::string& requestBody() const { return requestBody_; }
    size_t maxAnswerBytes() const { return maxAnswerBytes_; }
    void SetMaxAnswerBytes(size_t bytes) { maxAnswerBytes_ = bytes; }

private:
    std::string method_;
    std::string url_;
    std::string requestBody_;
    std::string body_;
    size_t maxAnswerBytes_ = SIZE_MAX;
    Result result_ = Result::InProgress;
    long responseCode_ = 0;
    std::string error_;
};
