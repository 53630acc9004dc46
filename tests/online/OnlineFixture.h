#pragma once
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "data/GameDefine.h"
#include "online/GameServerLogManager.h"
#include "online/PopupOrboGoogleFamiliesPolicy.h"
#include "platform/net/UrlOpener.h"
#include "platform/net/WebRequest.h"
#include "platform/services/DeviceIdentity.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"
#include "progression/DateTime.h"
#include "tests/support/RuntimeFixture.h"

// A real HTTP server on 127.0.0.1 with a free port, run on its own thread, that records what it was
// sent. Handlers are added before Start.
class LoopbackServer {
public:
    struct Received {
        std::string method;
        std::string path;
        std::string body;
        httplib::Params params;
    };

    LoopbackServer() {
        // Keep-alive clients would hold the server's few worker threads.
        server.set_keep_alive_max_count(1);
        server.set_logger([this](const httplib::Request& req, const httplib::Response&) {
            std::lock_guard lock(mutex);
            received.push_back({req.method, req.path, req.body, req.params});
        });
    }
    ~LoopbackServer() { Stop(); }

    void Start() {
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // A stop before the accept loop runs would be lost and the join would never return.
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        stopping = true;
        server.stop();
        if (thread.joinable()) thread.join();
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port); }
    std::vector<Received> Requests() {
        std::lock_guard lock(mutex);
        return received;
    }
    size_t Count(const std::string& method, const std::string& pathPrefix) {
        size_t n = 0;
        for (const Received& r : Requests())
            if (r.method == method && r.path.rfind(pathPrefix, 0) == 0) ++n;
        return n;
    }

    httplib::Server server;
    std::atomic<bool> stopping{false};

private:
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::vector<Received> received;
};

// The headless runtime with a loopback server, a scratch data folder, in-memory prefs, short
// request limits and a recording link opener.
class OnlineFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        dataDir = std::filesystem::temp_directory_path() /
                  ("keyfall_online_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        DataFolder::SetPath(dataDir.string());
        Prefs::UseMemoryStore();
        GameDefine::Reset();
        GameDefine::crossPromotionKey = "AOEVLIE6";
        GameDefine::gameLogServerKey = "aoevlie6";
        GameDefine::familyPolicyProjectID = "35";
        GameDefine::familyPolicyStudioID = "studio7";
        PopupOrboGoogleFamiliesPolicy::ResetStatics();
        GameServerLogManager::AdvertisingID.clear();
        DeviceIdentity::Reset();
        WebRequest::Limits() = {.connectTimeoutMs = 1000, .totalTimeoutMs = 1500, .maxAnswerBytes = 4u << 20};
        UrlOpener::UseHandler([this](const std::string& url) { opened.push_back(url); });
    }
    void TearDown() override {
        RuntimeFixture::TearDown();
        server.Stop();
        UrlOpener::UseHandler(nullptr);
        WebRequest::Limits() = {};
        GameDefine::Reset();
        PopupOrboGoogleFamiliesPolicy::ResetStatics();
        DateTime::SetClock(nullptr);
        DeviceIdentity::Reset();
        DataFolder::SetPath("");
        Prefs::UseMemoryStore();
        std::filesystem::remove_all(dataDir);
    }

    // Runs frames until the condition holds or `wallSeconds` of real time have passed: the server
    // answers on its own thread, so frames alone do not make it faster.
    static bool FramesUntil(const std::function<bool()>& condition, double wallSeconds = 5) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Frames for a stretch of real time, for checking that something does not happen.
    static void FramesFor(double wallSeconds) {
        FramesUntil([] { return false; }, wallSeconds);
    }

    LoopbackServer server;
    std::filesystem::path dataDir;
    std::vector<std::string> opened;
};
