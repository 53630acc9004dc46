#include <gtest/gtest.h>

#include "app/DirectRunWatch.h"
#include "gameplay/GameLaunch.h"
#include "gameplay/GameManager_Normal.h"
#include "gameplay/PopupGameResult.h"
#include "platform/storage/Prefs.h"
#include "tests/gameplay/GameplayFixture.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"

namespace {
// A --song run whose bot misses at once, so its result comes after the count.
class DirectRunWatchTest : public GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        GameLaunch::Reset();
    }
    void TearDown() override {
        GameplayFixture::TearDown();
        GameLaunch::Reset();
    }
    // Frames until the result is settled and its popup open, then how many seconds the watch lets the
    // program go on (capped at `limit`).
    float SecondsOnTheResult(bool headless, float limit) {
        GameLaunch::DirectStart start;
        start.autoplay = true;
        start.missAtTile = 1;
        GameLaunch::BuildDirect(AddChart({{"C0", RowTime(3)}, {"C0", RowTime(4)}}), start);
        DirectRunWatch watch(headless);
        float onResult = 0;
        for (int f = 0; f < 50 * 30; ++f) {
            Frames(1);
            if (!watch.AfterFrame(0.02f)) break;
            if (GameLaunch::IsRunEnded()) onResult += 0.02f;
            if (onResult >= limit) break;
        }
        return onResult;
    }
};
}  // namespace

TEST_F(DirectRunWatchTest, HeadlessTheProgramEndsOnceTheResultHasFadedIn) {
    const float shown = SecondsOnTheResult(true, 10);
    ASSERT_TRUE(GameLaunch::IsRunEnded());
    EXPECT_NEAR(shown, DirectRunWatch::kResultFadeSeconds, 0.05f);
}

TEST_F(DirectRunWatchTest, InAWindowThePlayerStaysOnTheResult) {
    const float shown = SecondsOnTheResult(false, 20);
    ASSERT_TRUE(GameLaunch::IsRunEnded());
    EXPECT_GE(shown, 20.0f);
    EXPECT_NE(dynamic_cast<PopupGameResult*>(PopupManager::Instance()->GetCurrentPopup()), nullptr)
        << "Retry and the double jewels stay on offer";
    EXPECT_FALSE(SceneControlManager::Instance()->IsSwitching());
}
