/*
 * Runs GameServerLogManager against a loopback server and checks which session reports reach it:
 * one when the component starts, another on return from a long enough pause, none without a host.
 * The fixture answers the log path and points the configured host at the server; a test then adds
 * the component, moves a fake clock and reads back what the server recorded. The other tests cover
 * attribution: the calls made through an installed AttributionService, and the record that
 * LocalAttribution writes to disk. That nothing is sent is checked by running frames for a short
 * real time.
 */
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/services/AttributionService.h"
#include "platform/services/LocalAttribution.h"
#include "tests/online/OnlineFixture.h"

namespace {
class SessionLogTest : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        // The clock reads the member whenever it is asked, so a test moves time by changing `now`.
        // The lambda holds this fixture, and the base TearDown removes the clock before the
        // fixture is destroyed.
        DateTime::SetClock([this] { return now; });
        server.server.Post("/harbor_ng/", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"result":"ok"})", "application/json");
        });
        server.Start();
        // The port is known only once Start has bound it, so the host is set last.
        GameDefine::gameLogServerHost = server.Base();
    }
    // Gives the decoded reqData of each request to the log path, in the order the server logged
    // them. A request without that field adds an empty string, so it still counts and then fails
    // the comparison with the expected text.
    std::vector<std::string> Reports() {
        std::vector<std::string> out;
        for (const auto& r : server.Requests())
            if (r.path == "/harbor_ng/")
                out.push_back(r.params.count("reqData") ? r.params.find("reqData")->second : "");
        return out;
    }
    // Reports are compared as exact text, so the order of the keys matters as well as their
    // values.
    std::string Expected(const std::string& byEvent) const {
        return R"({"COMMON":{"platform":"android","project":"aoevlie6","deviceId":")" +
               DeviceIdentity::DeviceUniqueIdentifier() + R"(","adId":"","byEvent":")" + byEvent + R"("}})";
    }
    // The pause is told at the old time and the return at the new one, so the absence lasts
    // exactly `seconds` with no real waiting and no frame in between.
    void StayAway(int64_t seconds) {
        Runtime::Get().NotifyPause(true);
        now = now.AddSeconds(seconds);
        Runtime::Get().NotifyPause(false);
    }

    DateTime now = DateTime::Make(2026, 3, 1, 12, 0, 0);
};

TEST_F(SessionLogTest, StartSendsFirstReportAsTheOnlyFormField) {
    GameObject::Create("Log")->AddComponent<GameServerLogManager>();
    ASSERT_TRUE(FramesUntil([&] { return Reports().size() == 1; }));
    EXPECT_EQ(Reports()[0], Expected("first")) << "sent before the advertising identifier arrived";
    const auto request = server.Requests()[0];
    EXPECT_EQ(request.params.size(), 1u);
    // The params are already decoded, so the raw body is checked too: `{"COMMON"` has to travel as
    // %7B%22COMMON%22.
    EXPECT_EQ(request.body.rfind("reqData=%7B%22COMMON%22", 0), 0u) << request.body;
}

TEST_F(SessionLogTest, ResumeIsSentOnlyAfterMoreThanThirtyMinutesAway) {
    GameObject::Create("Log")->AddComponent<GameServerLogManager>();
    ASSERT_TRUE(FramesUntil([&] { return Reports().size() == 1; }));

    StayAway(30 * 60);
    FramesFor(0.2);
    EXPECT_EQ(Reports().size(), 1u) << "exactly 30 minutes is not more than 30";

    // 10 and 25 minutes make 35, which would pass the limit if the stays were added up.
    StayAway(10 * 60);
    StayAway(25 * 60);
    FramesFor(0.2);
    EXPECT_EQ(Reports().size(), 1u) << "each stay counts from its own start";

    StayAway(30 * 60 + 1);
    ASSERT_TRUE(FramesUntil([&] { return Reports().size() == 2; }));
    EXPECT_EQ(Reports()[1], Expected("resume"));
}

TEST_F(SessionLogTest, FirstReportLostWithoutNetworkIsNotRepeated) {
    server.Stop();
    GameObject::Create("Log")->AddComponent<GameServerLogManager>();
    FramesFor(0.3);
    // Stands for a network that has come back. It listens on a port of its own, hence the new
    // host; a late retry that read the host again would be recorded here.
    LoopbackServer revived;
    revived.Start();
    GameDefine::gameLogServerHost = revived.Base();
    FramesFor(0.3);
    EXPECT_TRUE(revived.Requests().empty());
}

TEST_F(SessionLogTest, NoHostSendsNothing) {
    GameDefine::gameLogServerHost.clear();
    GameObject::Create("Log")->AddComponent<GameServerLogManager>();
    StayAway(3600);
    FramesFor(0.2);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_FALSE(std::filesystem::exists(dataDir / DeviceIdentity::FileName))
        << "no identifier made for nothing";
}

// Records the attribution calls in order.
class RecordingAttribution : public AttributionService {
public:
    explicit RecordingAttribution(std::vector<std::string>& calls) : calls_(calls) {}
    void SetDeveloperKey(const std::string& key) override { calls_.push_back("key " + key); }
    void SetCustomerUserId(const std::string& id) override { calls_.push_back("user " + id); }
    void SetAppId(const std::string& id) override { calls_.push_back("app " + id); }
    void Start(const std::string& key, const std::string& receiver) override {
        calls_.push_back("start " + key + " " + receiver);
    }

private:
    // The vector belongs to the test and has to outlive the installed service, which is why the
    // test installs null before it ends.
    std::vector<std::string>& calls_;
};

// 22 letters and digits. The rejected keys further down differ from it in one way each: one is cut
// to 21 characters, the other keeps 22 but has a '-' in it.
constexpr const char* kKey = "Ab3dEf6hIj9kLm2nOp5qRs";

TEST_F(SessionLogTest, StartStartsAttributionWithTheDeviceAndTheApplication) {
    std::vector<std::string> calls;
    AttributionService::Install(std::make_unique<RecordingAttribution>(calls));
    GameDefine::bundleName = "com.velmora.keyfall";
    GameDefine::attributionCallbackObject = "GameServerLogManager";
    GameDefine::attributionDevKey = kKey;
    GameObject::Create("Log")->AddComponent<GameServerLogManager>();
    FramesFor(0.1);
    // The whole list is compared, so the order counts: key, user and application have to be set
    // before the start.
    const std::vector<std::string> expected = {
        std::string("key ") + kKey, "user " + DeviceIdentity::DeviceUniqueIdentifier(),
        "app com.velmora.keyfall", std::string("start ") + kKey + " GameServerLogManager"};
    EXPECT_EQ(calls, expected);
    StayAway(3600);
    FramesFor(0.1);
    EXPECT_EQ(calls.size(), 4u) << "once per start, not per return";

    // Without a key attribution stays off.
    calls.clear();
    GameDefine::attributionDevKey.clear();
    GameObject::Create("Log2")->AddComponent<GameServerLogManager>();
    FramesFor(0.1);
    EXPECT_TRUE(calls.empty());
    AttributionService::Install(nullptr);
}

// The desktop records the install once, as organic, and never writes the account's key.
TEST_F(SessionLogTest, DesktopAttributionRecordsTheInstallOnceWithoutTheKey) {
    struct Case {
        const char* name;
        std::string key;
        bool records;
    };
    const Case cases[] = {
        {"valid key", kKey, true},
        {"no key", "", false},
        {"21 characters", std::string(kKey).substr(1), false},
        {"not letters and digits", "Ab3dEf6hIj9kLm2nOp5q-s", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case keeps the record of the valid key from being found by the cases
        // after it.
        const auto folder = dataDir / ("attribution-" + std::string(c.name));
        LocalAttribution attribution(folder.string());
        attribution.SetDeveloperKey(c.key);
        attribution.SetCustomerUserId("device-1");
        attribution.SetAppId("com.velmora.keyfall");
        attribution.Start(c.key, "GameServerLogManager");
        EXPECT_EQ(attribution.started(), c.records);
        ASSERT_EQ(std::filesystem::exists(attribution.filePath()), c.records);
        if (!c.records) continue;
        std::ifstream in(attribution.filePath());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text.find(c.key), std::string::npos) << "the key is never stored";
        const auto record = nlohmann::json::parse(text);
        EXPECT_EQ(record.at("appId"), "com.velmora.keyfall");
        EXPECT_EQ(record.at("customerUserId"), "device-1");
        EXPECT_EQ(record.at("source"), "organic");

        // A later start finds the record and leaves it as it is.
        LocalAttribution again(folder.string());
        again.SetDeveloperKey(c.key);
        // A different user tells a rewritten record from the first one, which still names
        // device-1.
        again.SetCustomerUserId("device-2");
        again.Start(c.key, "GameServerLogManager");
        std::ifstream reread(attribution.filePath());
        EXPECT_EQ(nlohmann::json::parse(reread).at("customerUserId"), "device-1");
    }
}
}  // namespace
