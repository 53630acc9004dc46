#include "tests/online/OnlineFixture.h"

namespace {
class SessionLogTest : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        DateTime::SetClock([this] { return now; });
        server.server.Post("/harbor_ng/", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"result":"ok"})", "application/json");
        });
        server.Start();
        GameDefine::gameLogServerHost = server.Base();
    }
    std::vector<std::string> Reports() {
        std::vector<std::string> out;
        for (const auto& r : server.Requests())
            if (r.path == "/harbor_ng/")
                out.push_back(r.params.count("reqData") ? r.params.find("reqData")->second : "");
        return out;
    }
    std::string Expected(const std::string& byEvent) const {
        return R"({"COMMON":{"platform":"android","project":"aoevlie6","deviceId":")" +
               DeviceIdentity::DeviceUniqueIdentifier() + R"(","adId":"","byEvent":")" + byEvent + R"("}})";
    }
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
    EXPECT_EQ(request.body.rfind("reqData=%7B%22COMMON%22", 0), 0u) << request.body;
}

TEST_F(SessionLogTest, ResumeIsSentOnlyAfterMoreThanThirtyMinutesAway) {
    GameObject::Create("Log")->AddComponent<GameServerLogManager>();
    ASSERT_TRUE(FramesUntil([&] { return Reports().size() == 1; }));

    StayAway(30 * 60);
    FramesFor(0.2);
    EXPECT_EQ(Reports().size(), 1u) << "exactly 30 minutes is not more than 30";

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
}  // namespace
