#include <fstream>

#include "tests/online/OnlineFixture.h"

namespace {
class DeviceIdentityTest : public OnlineFixture {};

TEST_F(DeviceIdentityTest, IdentifierIsMadeOnceAndKeptInTheDataFolder) {
    const std::string id = DeviceIdentity::DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    DeviceIdentity::Reset();
    EXPECT_EQ(DeviceIdentity::DeviceUniqueIdentifier(), id) << "read back from the file";
    std::ifstream in(dataDir / DeviceIdentity::FileName);
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, id);

    // A damaged file is replaced by a new identifier rather than sent as it is.
    std::ofstream(dataDir / DeviceIdentity::FileName) << "../../not an id";
    DeviceIdentity::Reset();
    const std::string fresh = DeviceIdentity::DeviceUniqueIdentifier();
    EXPECT_EQ(fresh.size(), 32u);
    EXPECT_NE(fresh, id);

    // So is a huge one, which is not read whole: its first line would be an identifier of its own.
    std::ofstream(dataDir / DeviceIdentity::FileName) << id << "\n" << std::string(8u << 20, 'a');
    DeviceIdentity::Reset();
    const std::string afterHuge = DeviceIdentity::DeviceUniqueIdentifier();
    EXPECT_EQ(afterHuge.size(), 32u);
    EXPECT_NE(afterHuge, id);
    EXPECT_LT(std::filesystem::file_size(dataDir / DeviceIdentity::FileName), 100u) << "replaced";
}

TEST_F(DeviceIdentityTest, AdvertisingIdentifierArrivesEmptyInALaterFrame) {
    int calls = 0;
    std::string received = "unset";
    DeviceIdentity::RequestAdvertisingIdentifier(
        [&](const std::string& id, bool tracking, const std::string&) {
            ++calls;
            received = id;
            EXPECT_FALSE(tracking);
        });
    EXPECT_EQ(calls, 0) << "never inside the request";
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(received, "");
    Frames(2);
    EXPECT_EQ(calls, 1);
}
}  // namespace
