#include "progression/PlayerDataManager.h"

SpinType PlayerDataManager::GetSpinType() const {
    const UserDailyData& daily = userData.dailyData;
    if (daily.freeSpinRemainCount > 0) return SpinType::Free;
    if (daily.adSpinRemainCount > 0) return SpinType::Ad;
    return SpinType::None;
}

void PlayerDataManager::SpinComplete(SpinType spinType) {
    UserDailyData& daily = userData.dailyData;
    // A count already at 0 stays there: a turn the day no longer offers takes nothing further.
    switch (spinType) {
        case SpinType::Free:
            if (daily.freeSpinRemainCount > 0) --daily.freeSpinRemainCount;
            break;
        case SpinType::Ad:
            if (daily.adSpinRemainCount > 0) --daily.adSpinRemainCount;
            break;
        case SpinType::None:
            return;
    }
    SaveSoon();
}
