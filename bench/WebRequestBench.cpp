// What the web-request service costs the frame: one poll with requests in flight that are waiting
// for a server which accepted them but never answers (the common case while a request runs).
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/net/WebRequest.h"
#include "platform/net/WebRequestService.h"

namespace {
// A loopback socket that listens but never reads: connections complete in the kernel and then wait.
class SilentServer {
public:
    SilentServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(fd_, 64);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
    ~SilentServer() { close(fd_); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/wait"; }

private:
    int fd_ = -1;
    int port_ = 0;
};

void BM_PollWithRequestsInFlight(benchmark::State& state) {
    SilentServer server;
    WebRequest::Limits().totalTimeoutMs = 600000;
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (int i = 0; i < state.range(0); ++i)
        requests.push_back(
            WebRequest::Post(server.Url(), {{"reqData", R"({"COMMON":{"platform":"android"}})"}}));
    for (int i = 0; i < 50; ++i) WebRequestService::Get().Poll();  // connect and send
    for (auto _ : state) WebRequestService::Get().Poll();
    state.counters["in_flight"] = static_cast<double>(WebRequestService::Get().inFlight());
    WebRequestService::Get().OnReset();
    WebRequest::Limits() = {};
}
BENCHMARK(BM_PollWithRequestsInFlight)->Arg(0)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);
}  // namespace
