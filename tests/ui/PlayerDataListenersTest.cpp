/*
 * Checks that the jewel counter on screen and the analytics reports both hear the player's jewel
 * changes, whichever was connected first, and that connecting twice does not double them. Each
 * pass builds the managers from a reset process, connects in one of the two orders, spends and
 * gains jewels, and shuts the runtime down again.
 */
#include <memory>

#include "ads_analytics/AppEventManager.h"
#include "data/GameDataManager.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/FakeAnalytics.h"
#include "platform/storage/Prefs.h"
#include "progression/PlayerDataManager.h"
#include "tests/support/RuntimeFixture.h"
#include "ui/JewelMainUI.h"
#include "ui/JewelText.h"
#include "ui/PlayerDataDisplays.h"

namespace {
// The player data's listeners as start-up connects them: the on-screen displays and the analytics
// reports both hear every change, whichever of the two was connected first.
class PlayerDataListenersTest : public RuntimeFixture {
protected:
    // The runtime goes down while the analytics service is still installed; the fake is removed
    // only afterwards, so it does not stay on for the next test.
    void TearDown() override {
        RuntimeFixture::TearDown();
        AnalyticsService::Install(nullptr);
    }
};
}  // namespace

TEST_F(PlayerDataListenersTest, DisplaysAndReportsBothHearEveryChangeInEitherStartUpOrder) {
    for (const bool reportsFirst : {false, true}) {
        SCOPED_TRACE(reportsFirst ? "reports connected first" : "displays connected first");
        ResetProcessState();
        Prefs::UseMemoryStore();
        auto fake = std::make_unique<FakeAnalytics>();
        // Kept before ownership moves to the service; it is usable only while that fake stays
        // installed.
        FakeAnalytics* events = fake.get();
        AnalyticsService::Install(std::move(fake));
        GameObject* root = GameObject::Create("Managers");
        GameObject::DontDestroyOnLoad(root);
        root->AddComponent<GameDataManager>();
        PlayerDataManager* player = root->AddComponent<PlayerDataManager>();
        AppEventManager::Instance();
        if (reportsFirst) AppEventManager::ConnectPlayerDataHooks();
        PlayerDataDisplays::Install(root);
        if (!reportsFirst) AppEventManager::ConnectPlayerDataHooks();
        // Connecting again (a second start-up pass) adds nobody twice.
        PlayerDataDisplays::ConnectHooks();
        AppEventManager::ConnectPlayerDataHooks();
        Frames(1);

        // Written past the listeners, so the counter can reach 70 only by hearing the UseJewel
        // that follows.
        player->userData.commonData.jewel = 100;
        player->UseJewel(30, ConsumedBy::Unlock_Song);
        EXPECT_EQ(JewelMainUI::Instance()->jewelText->GetCurrentTextInt(), 70) << "the counter shows it";
        // Two here would mean the repeated connection had added a second listener.
        EXPECT_EQ(events->Named("JEWEL_CONSUMED").size(), 1u) << "reported once";
        player->GainJewel(5, EarnedBy::DailySpin, 0.5f, 0.5f, 0);
        EXPECT_GT(JewelMainUI::Instance()->remainJewelEffectCount, 0) << "the fly-in starts";
        EXPECT_EQ(events->Named("JEWEL_EARNED").size(), 1u);
        // Done inside the loop, so the second order does not start on top of the first one's
        // objects.
        Runtime::Get().Shutdown();
    }
}
