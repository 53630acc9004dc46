#include <vector>

#include "progression/PlayerDataManager.h"
#include "tests/progression/ProgressionFixture.h"

namespace {
class SpinCounts : public ProgressionFixture {
protected:
    // Saves, ends the program run and starts a new one at `at`.
    PlayerDataManager* Restart(const DateTime& at) {
        PlayerDataManager::Instance()->SaveData();
        Runtime::Get().Shutdown();
        now = at;
        return PlayerDataManager::Instance();
    }

    // Uses every turn the day offers and lists their kinds.
    static std::vector<SpinType> UseTheDay(PlayerDataManager* p) {
        std::vector<SpinType> used;
        for (SpinType t = p->GetSpinType(); t != SpinType::None && used.size() < 20; t = p->GetSpinType()) {
            used.push_back(t);
            p->SpinComplete(t);
        }
        return used;
    }
};

const std::vector<SpinType> kFullDay = {SpinType::Free, SpinType::Ad, SpinType::Ad,
                                        SpinType::Ad,   SpinType::Ad, SpinType::Ad};
}  // namespace

TEST_F(SpinCounts, ADayOffersOneFreeTurnThenFiveAdTurns) {
    PlayerDataManager* p = PlayerDataManager::Instance();
    EXPECT_EQ(UseTheDay(p), kFullDay);
    EXPECT_EQ(p->GetSpinType(), SpinType::None);
    p->SpinComplete(SpinType::Free);
    p->SpinComplete(SpinType::Ad);
    p->SpinComplete(SpinType::None);
    EXPECT_EQ(p->userData.dailyData.freeSpinRemainCount, 0) << "no count goes below zero";
    EXPECT_EQ(p->userData.dailyData.adSpinRemainCount, 0);
}

TEST_F(SpinCounts, CountsComeBackAtTheFirstStartOfALaterDayAndNotBefore) {
    PlayerDataManager* p = PlayerDataManager::Instance();
    p->SpinComplete(SpinType::Free);
    p->SpinComplete(SpinType::Ad);
    p = Restart(DateTime::Make(2024, 3, 10, 23, 59, 59));
    EXPECT_EQ(p->GetSpinType(), SpinType::Ad) << "a start later the same day keeps what was used";
    EXPECT_EQ(p->userData.dailyData.adSpinRemainCount, 4);

    // A long stay in the background across midnight moves the dates on but gives no new turns, and
    // the next start that day finds no new day either.
    now = DateTime::Make(2024, 3, 11, 0, 40, 0);
    p->OnApplicationPause(true);
    now = DateTime::Make(2024, 3, 11, 1, 20, 0);
    p->OnApplicationPause(false);
    EXPECT_EQ(p->GetSpinType(), SpinType::Ad);
    p = Restart(DateTime::Make(2024, 3, 11, 9, 0, 0));
    EXPECT_EQ(p->GetSpinType(), SpinType::Ad);

    EXPECT_EQ(UseTheDay(p).size(), 4u);
    p = Restart(DateTime::Make(2024, 3, 12, 0, 0, 1));
    EXPECT_EQ(UseTheDay(p), kFullDay) << "the new day gives the whole set again";
}
