/*
 * Sends WebRequest over real HTTP to the loopback server and checks how each request ends: its
 * result, status and text. A test registers its handlers, starts the server, makes a request and
 * runs frames until it is done. The fixture's limits, 1.5 s in total and 4 MiB for an answer,
 * decide how the slow and the large answers end. Two plain tests cover ServiceUrl and UrlOpener,
 * which need no server.
 */
#include <chrono>
#include <thread>

#include "platform/net/ServiceUrl.h"
#include "platform/net/WebRequestService.h"
#include "tests/online/OnlineFixture.h"

namespace {
class WebRequestTest : public OnlineFixture {
protected:
    // Waits up to the 5 s default of FramesUntil, well past the 1.5 s a request may take. A
    // timeout marks the test as failed but does not stop it, so the returned request may be
    // unfinished.
    std::shared_ptr<WebRequest> Finished(std::shared_ptr<WebRequest> request) {
        EXPECT_TRUE(FramesUntil([&] { return request->isDone(); })) << request->url();
        return request;
    }
};

TEST_F(WebRequestTest, PostsUrlEncodedFormAndReadsTheAnswer) {
    server.server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_header_value("Content-Type") + "|" + req.get_param_value("json") + "|" +
                            req.get_param_value("plain"),
                        "text/plain");
    });
    server.Start();
    // A bare & or = would split the form field, and the space and the two-byte letter need
    // escaping too, so the value only comes back whole if both ends agree on the encoding.
    const std::string json = R"({"a":"x y&z=1","b":"é"})";
    auto request = Finished(WebRequest::Post(server.Base() + "/echo", {{"json", json}, {"plain", "ok"}}));
    ASSERT_TRUE(request->succeeded()) << request->error();
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), "application/x-www-form-urlencoded|" + json + "|ok");
    // The server logs on its own thread and may do so after the client has its answer, so the
    // entry is awaited before index 0 is read.
    ASSERT_TRUE(FramesUntil([&] { return server.Count("POST", "/echo") == 1; }));
    EXPECT_EQ(server.Requests()[0].body.rfind("json=%7B%22a%22%3A%22x%20y%26z%3D1%22", 0), 0u)
        << "every reserved character is escaped: " << server.Requests()[0].body;
}

TEST_F(WebRequestTest, RunsWithoutBlockingTheFrame) {
    server.server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        res.set_content("late", "text/plain");
    });
    server.Start();
    auto request = WebRequest::Get(server.Base() + "/slow");
    // The handler sleeps for 300 ms while five frames get less than 200 ms, so a frame that waited
    // for the answer would break the limit.
    const auto before = std::chrono::steady_clock::now();
    Frames(5);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(200));
    EXPECT_FALSE(request->isDone());
    Finished(request);
    EXPECT_EQ(request->text(), "late");
}

TEST_F(WebRequestTest, NoAddressFailsAtOnceWithoutTraffic) {
    // No frame runs before the checks, so the failure has to be set by Post itself.
    auto request = WebRequest::Post("", {{"a", "b"}});
    EXPECT_TRUE(request->isDone());
    EXPECT_FALSE(request->succeeded());
    EXPECT_EQ(WebRequestService::Get().inFlight(), 0u);
}

// Answers a hostile or broken server may give; each must end as a failure with no body.
TEST_F(WebRequestTest, HostileAnswersFailWithoutAnAnswer) {
    constexpr size_t kHundredMegabytes = 100u << 20;
    server.server.Get("/huge", [&](const httplib::Request&, httplib::Response& res) {
        // This answer declares its length of 104857600 bytes up front, 25 times the cap. The
        // chunked one below declares none, so there the cap can only be noticed while the data
        // arrives.
        res.set_content_provider(kHundredMegabytes, "application/octet-stream",
                                 [](size_t offset, size_t length, httplib::DataSink& sink) {
                                     static const std::string block(64 * 1024, 'x');
                                     return sink.write(block.data(), std::min(length, block.size()));
                                 });
    });
    server.server.Get("/huge-chunked", [&](const httplib::Request&, httplib::Response& res) {
        // The provider runs after this handler has returned, so the count lives on the heap and is
        // shared with the lambda.
        auto sent = std::make_shared<size_t>(0);
        res.set_chunked_content_provider("application/octet-stream", [sent](size_t, httplib::DataSink& sink) {
            static const std::string block(64 * 1024, 'x');
            if (*sent >= kHundredMegabytes) {
                sink.done();
                return true;
            }
            *sent += block.size();
            return sink.write(block.data(), block.size());
        });
    });
    server.server.Get("/endless", [&](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [&](size_t, httplib::DataSink& sink) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // One byte every 20 ms makes about 75 bytes in 1.5 s, so the time limit ends this
            // request and not the size cap. The `stopping` flag ends the provider, or Stop could
            // wait for its thread forever.
            return !server.stopping && sink.write("a", 1);
        });
    });
    server.server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("file:///etc/passwd");
    });
    server.server.Get("/error", [](const httplib::Request&, httplib::Response& res) {
        // The body is well-formed JSON on purpose: an error status has to drop it even though it
        // could be parsed.
        res.status = 500;
        res.set_content(R"({"show_on":1})", "application/json");
    });
    server.Start();
    using R = WebRequest::Result;
    // ConnectionError means that no acceptable answer was completed, be it for size, time or a
    // refused redirect. ProtocolError means that a full answer came with an error status: 500, or
    // 404 for the path without a handler.
    const std::pair<const char*, R> cases[] = {
        {"/huge", R::ConnectionError},    {"/huge-chunked", R::ConnectionError},
        {"/endless", R::ConnectionError}, {"/to-file", R::ConnectionError},
        {"/error", R::ProtocolError},     {"/missing", R::ProtocolError}};
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(path);
        auto request = Finished(WebRequest::Get(server.Base() + path));
        EXPECT_EQ(request->result(), expected) << request->error();
        EXPECT_TRUE(request->text().empty()) << request->text().size() << " bytes kept";
    }
}

TEST_F(WebRequestTest, FollowsRedirectsOnlyWithinLimits) {
    server.server.Get("/hop",
                      [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/target"); });
    server.server.Get("/loop",
                      [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    server.server.Get("/target", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("here", "text/plain");
    });
    server.Start();
    auto hop = Finished(WebRequest::Get(server.Base() + "/hop"));
    EXPECT_TRUE(hop->succeeded());
    EXPECT_EQ(hop->text(), "here");
    EXPECT_FALSE(Finished(WebRequest::Get(server.Base() + "/loop"))->succeeded());
}

TEST_F(WebRequestTest, RefusesOtherSchemesOutright) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/"}) {
        SCOPED_TRACE(url);
        auto request = Finished(WebRequest::Get(url));
        EXPECT_FALSE(request->succeeded());
        EXPECT_TRUE(request->text().empty());
    }
}

TEST(ServiceUrlTest, HostsBecomeAddresses) {
    struct Case {
        const char* host;
        const char* expected;
    };
    // A bare host gets https, a given http or https is kept, and a trailing slash is dropped so
    // that the path joins with just one. Blank hosts and other schemes give an empty address,
    // which WebRequest::Post fails at once.
    const Case cases[] = {
        {"", ""},
        {"   ", ""},
        {"game.example.com", "https://game.example.com/harbor_ng/"},
        {"game.example.com:8443/", "https://game.example.com:8443/harbor_ng/"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/harbor_ng/"},
        {"https://game.example.com/", "https://game.example.com/harbor_ng/"},
        {"ftp://game.example.com", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ServiceUrl(c.host, "/harbor_ng/"), c.expected) << c.host;
}

TEST(UrlOpenerTest, OpensOnlyWebAddresses) {
    std::vector<std::string> opened;
    UrlOpener::UseHandler([&](const std::string& url) { opened.push_back(url); });
    for (const char* url :
         {"https://store.example/app?id=1", "HTTP://x.example/", "file:///etc/passwd", "javascript:alert(1)",
          "https://", "https://x.example/a b", "https://x\n--help", ""})
        UrlOpener::OpenURL(url);
    // The handler refers to a local vector and there is no fixture here to remove it, so it has to
    // go before the test returns.
    UrlOpener::UseHandler(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/app?id=1", "HTTP://x.example/"}));
}
}  // namespace

TEST_F(WebRequestTest, EachRequestTakesNoMoreThanItsOwnCap) {
    server.server.Get("/kilobyte", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(1024, 'x'), "text/plain");
    });
    server.Start();
    struct Case {
        size_t cap;
        bool succeeds;
    };
    // The cap is inclusive: 1024 bytes pass at 1024 and fail at 1023, with no truncated text left.
    // SIZE_MAX shows that the largest cap does not wrap round to a small one.
    for (const Case c : {Case{1023, false}, Case{1024, true}, Case{SIZE_MAX, true}}) {
        SCOPED_TRACE(c.cap);
        auto request = Finished(WebRequest::Get(server.Base() + "/kilobyte", c.cap));
        EXPECT_EQ(request->succeeded(), c.succeeds) << request->error();
        EXPECT_EQ(request->text().size(), c.succeeds ? 1024u : 0u);
    }
    // The program-wide cap still bounds a request that asks for more.
    WebRequest::Limits().maxAnswerBytes = 512;
    // The 1024 bytes fit the 4096 asked for but not the 512 just set, so the smaller cap decides.
    // TearDown restores the limits.
    EXPECT_FALSE(Finished(WebRequest::Get(server.Base() + "/kilobyte", 4096))->succeeded());
}
