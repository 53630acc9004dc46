/*
 * Checks how a version text and a JSON configuration become the global configuration and the
 * service identities. Texts go through GlobalSetting's parsers, and files are found through the
 * content root in Resources. ConfigData, the GameDefine fields and that root are shared by the
 * whole process, so the fixture resets them around each test that uses it. Rejected input must
 * leave the values loaded before it in place.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/GameDefine.h"
#include "data/GameSetting.h"
#include "data/GlobalSetting.h"
#include "platform/storage/Resources.h"

namespace {
class DataMgrConfig : public ::testing::Test {
protected:
    void SetUp() override {
        // The root is remembered before a test body can point it at its own content; TearDown
        // depends on this value.
        savedRoot = Resources::ContentRoot();
        GlobalSetting::ConfigData = ConfigJson();
        GameDefine::Reset();
    }
    void TearDown() override {
        Resources::SetContentRoot(savedRoot);
        GlobalSetting::ConfigData = ConfigJson();
        GameDefine::Reset();
    }
    std::string savedRoot;
};
}  // namespace

TEST_F(DataMgrConfig, VersionNumbers) {
    // The number is major * 100000 + minor * 100 + patch, so 2.10.0 gives 200000 + 1000 = 201000.
    // Parts are not capped at two digits, which makes 1.0.100 and 1.1.0 both 100100. A fourth part
    // is ignored, but the first three must be plain digits, and a result beyond int, as for
    // 99999.0.0, gives no number.
    const std::vector<std::pair<std::string, std::optional<int>>> cases = {
        {"1.2.3", 100203},           {"2.10.0", 201000},
        {"1.10.5", 101005},          {"1.0.100", 100100},
        {"1.1.0", 100100},           {"0.0.0", 0},
        {"1.2.3.4", 100203},         {"1.2.3.beta", 100203},
        {"21474.0.0", 2147400000},   {"1.2", std::nullopt},
        {"", std::nullopt},          {"1..3", std::nullopt},
        {"1.2.x", std::nullopt},     {"1.2.3-beta", std::nullopt},
        {"-1.2.3", std::nullopt},    {" 1.2.3", std::nullopt},
        {"99999.0.0", std::nullopt}, {"1.2.99999999999", std::nullopt},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(GlobalSetting::StringToVersionNumber(text), number) << text;
    EXPECT_EQ(GlobalSetting::StringArrayToVersionNumber({"3", "4", "5"}), 300405);
}

TEST_F(DataMgrConfig, AppVersionGivesTheOtherFields) {
    // The 7 in this text must not reach AppVersionCode, and the content version keeps only the
    // first two parts, 1.4.
    ASSERT_TRUE(GlobalSetting::LoadConfigText(R"({"AppVersion":"1.4.2","AppVersionCode":7})"));
    const ConfigJson& c = GlobalSetting::ConfigData;
    EXPECT_EQ(c.AppVersion, "1.4.2");
    EXPECT_EQ(c.AppVersionNumber, 100402);
    EXPECT_EQ(c.AppContentVersion, "1.4");
    EXPECT_EQ(c.AppVersionCode, 100000) << "only AppVersion is taken from the file";
}

TEST_F(DataMgrConfig, DefaultsWithoutFileAndAfterABadOne) {
    // No file can be found under this root, so the load leaves the defaults of ConfigJson.
    Resources::SetContentRoot("/nonexistent-keyfall-content");
    GlobalSetting::LoadConfigData();
    EXPECT_EQ(GlobalSetting::ConfigData.AppVersion, "1.0.0");
    EXPECT_EQ(GlobalSetting::ConfigData.AppVersionNumber, 100000);
    EXPECT_EQ(GlobalSetting::ConfigData.AppContentVersion, "1.0.0");
    EXPECT_EQ(GlobalSetting::ConfigData.AppVersionCode, 0);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(GlobalSetting::LoadConfigText(R"({"AppVersion":"1.4"})"));
    EXPECT_FALSE(GlobalSetting::LoadConfigText("not json"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("AppVersion \"1.4\""), std::string::npos) << err;
    EXPECT_EQ(GlobalSetting::ConfigData.AppVersionNumber, 100000) << "a bad version changes nothing";
}

TEST_F(DataMgrConfig, ShippedFileSetsVersionAndServiceIdentities) {
    Resources::SetContentRoot(std::string(KEYFALL_TEST_DATA) + "/progression/content");
    EXPECT_EQ(GameDefine::crossPromotionKey, "") << "no identity is built in";
    GlobalSetting::LoadConfigData();
    EXPECT_EQ(GlobalSetting::ConfigData.AppVersionNumber, 100402);
    EXPECT_EQ(GameDefine::crossPromotionKey, "KEY1");
    EXPECT_EQ(GameDefine::gameLogServerKey, "key1");
    EXPECT_EQ(GameDefine::familyPolicyProjectID, "35");
    EXPECT_EQ(GameDefine::bundleName, "org.example.keyfall");
    EXPECT_EQ(GameDefine::adMobData.rewardID, "reward");
    EXPECT_EQ(GameDefine::gameLogServerHost, "http://127.0.0.1:1");
    EXPECT_EQ(GameDefine::familyPolicyHost, "");
    EXPECT_EQ(GameDefine::attributionDevKey, "dev-key");

    Resources::SetContentRoot(std::string(KEYFALL_TEST_DATA) + "/progression/broken");
    // The capture only keeps the expected complaint out of the test log. The number checked next
    // is the one left by the good load above.
    testing::internal::CaptureStderr();
    GlobalSetting::LoadConfigData();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(GlobalSetting::ConfigData.AppVersionNumber, 100402) << "1.x.0 is rejected";
}

TEST(DataMgrConstants, GameSettings) {
    EXPECT_FLOAT_EQ(GameSetting::GetTileRatio(), 16.0f / 24.0f);
    EXPECT_EQ(GlobalSetting::FPS, 50);
}
