#pragma once
#include <memory>
#include <vector>

#include "platform/core/Runtime.h"

class WebRequest;

// Runs the web requests in flight on one libcurl multi handle. Each frame it moves every transfer
// on as far as it can go without waiting and finishes the ones that are done; nothing blocks the
// frame. It joins the frame loop with the first request and drops every transfer when the runtime
// is reset.
class WebRequestService : public RuntimeSystem {
public:
    static WebRequestService& Get();

    void Start(const std::shared_ptr<WebRequest>& request);
    // Moves the transfers on; the frame loop calls it, tests may call it between frames.
    void Poll();
    size_t inFlight() const { return transfers_.size(); }

    void OnEarlyUpdate() override { Poll(); }
    void OnReset() override;

    ~WebRequestService() override;
    struct Transfer;

private:
    WebRequestService();
    void Abandon(Transfer& transfer);

    void* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers_;
};
