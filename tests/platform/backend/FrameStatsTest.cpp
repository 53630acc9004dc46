#include <gtest/gtest.h>
#include "platform/backend/ScreenNotice.h"

#include "platform/backend/FrameStats.h"

TEST(FrameStats, ReportsRateFrameTimeAndTheWorstFrameEachQuarterSecond) {
    FrameStats stats;
    double t = 10;
    stats.Tick(t);
    for (int i = 0; i < 13; ++i) stats.Tick(t += 0.02);  // 0.26 s of 50 Hz frames
    EXPECT_EQ(stats.label(), "50 fps  20.0 ms (worst 20.0)");
    // One 40 ms hitch, then 60 Hz frames until the next quarter second is reported.
    const std::string first = stats.label();
    stats.Tick(t += 0.04);
    for (int i = 0; i < 20 && stats.label() == first; ++i) stats.Tick(t += 1.0 / 60);
    EXPECT_EQ(stats.label(), "55 fps  18.3 ms (worst 40.0)");
}

TEST(FrameStats, NothingToShowBeforeTheFirstQuarterSecond) {
    FrameStats stats;
    stats.Tick(1.0);
    stats.Tick(1.1);
    EXPECT_TRUE(stats.label().empty());
}

// The F12 notice shows at once, stays for its time, fades, and a new notice starts over.
TEST(ScreenNotice, ShowsForItsTimeThenFades) {
    ScreenNotice notice;
    EXPECT_EQ(notice.Opacity(0), 0) << "nothing before anything was shown";
    notice.Show("Screenshot saved: keyfall-1.png", 10);
    EXPECT_EQ(notice.text(), "Screenshot saved: keyfall-1.png");
    EXPECT_EQ(notice.Opacity(10), 1);
    EXPECT_EQ(notice.Opacity(10 + ScreenNotice::kSeconds - ScreenNotice::kFadeSeconds - 0.01), 1);
    const float fading = notice.Opacity(10 + ScreenNotice::kSeconds - ScreenNotice::kFadeSeconds / 2);
    EXPECT_GT(fading, 0.4f);
    EXPECT_LT(fading, 0.6f);
    EXPECT_EQ(notice.Opacity(10 + ScreenNotice::kSeconds), 0);
    notice.Show("again", 20);
    EXPECT_EQ(notice.Opacity(20 + 1), 1);
}
