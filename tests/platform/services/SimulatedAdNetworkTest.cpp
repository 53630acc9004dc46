/*
 * Takes simulated adverts through loading, showing and closing by running frames, and counts the
 * events they raise. Those events come from the network's own thread, so Seen counts them in
 * atomics and notes any that arrive on the main thread. A test calls Make, loads an advert, runs
 * enough frames for the load, shows it, and then either lets it play or presses a button. Time is
 * the fixed frame clock, 50 frames to the second, so delays can be checked to the frame.
 */
#include <atomic>
#include <thread>

#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/services/AdEventThread.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/services/SimulatedAdOverlay.h"
#include "tests/support/RuntimeFixture.h"

namespace {
// Counts each event and notes whether any arrived on the main thread.
struct Seen {
    std::atomic<int> loaded{0}, failed{0}, rewarded{0}, closed{0}, opened{0};
    std::atomic<bool> onMainThread{false};
    // Taken when the fixture is built, which happens on the thread that also runs the test.
    std::thread::id main = std::this_thread::get_id();
    AdEventHandler Count(std::atomic<int>& n) {
        // The handler holds this object and the counter by reference, so both must still exist
        // whenever an event can arrive.
        return [this, &n] {
            if (std::this_thread::get_id() == main) onMainThread = true;
            ++n;
        };
    }
};

class SimulatedAdNetworkTest : public RuntimeFixture {
protected:
    void Make(SimulatedAdNetwork::Mode mode, bool autoClose = false) {
        SimulatedAdNetwork::Settings s;
        s.mode = mode;
        // In frames this is 25 to load, 100 for a rewarded video and 50 for an interstitial.
        s.loadSeconds = 0.5;
        s.rewardedSeconds = 2;
        s.interstitialSeconds = 1;
        s.autoClose = autoClose;
        network = std::make_unique<SimulatedAdNetwork>(s);
        network->Initialize("app");
        RewardedVideoAd& video = network->RewardedVideo();
        // The handlers are set before a test can start a load, so no event is missed.
        video.OnAdLoaded = seen.Count(seen.loaded);
        video.OnAdFailedToLoad = seen.Count(seen.failed);
        video.OnAdRewarded = seen.Count(seen.rewarded);
        video.OnAdClosed = seen.Count(seen.closed);
        video.OnAdOpening = seen.Count(seen.opened);
    }
    // Frames waits for the network's thread after each frame, as a player's frames would give it time.
    static void Run(int frames) { Frames(frames); }
    void TearDown() override {
        RuntimeFixture::TearDown();
        network.reset();
    }

    // Declared before the network, and so destroyed after it, because the network's handlers write
    // here.
    Seen seen;
    std::unique_ptr<SimulatedAdNetwork> network;
};
}  // namespace

TEST_F(SimulatedAdNetworkTest, LoadsCompleteAfterTheirDelayOnTheNetworksThread) {
    Make(SimulatedAdNetwork::Mode::Normal);
    RewardedVideoAd& video = network->RewardedVideo();
    video.LoadAd({}, "unit");
    Run(24);
    EXPECT_FALSE(video.IsLoaded()) << "half a second is 25 frames";
    Run(1);
    EXPECT_TRUE(video.IsLoaded());
    EXPECT_EQ(seen.loaded, 1);
    EXPECT_FALSE(seen.onMainThread);
}

TEST_F(SimulatedAdNetworkTest, RewardedVideoPaysOnlyWhenPlayedToTheEnd) {
    Make(SimulatedAdNetwork::Mode::Normal);
    RewardedVideoAd& video = network->RewardedVideo();
    video.LoadAd({}, "unit");
    // Five frames more than the load takes. Show would have nothing to present if called too
    // early.
    Run(30);
    video.Show();
    EXPECT_FALSE(video.IsLoaded()) << "a shown advert is used up";
    SimulatedAdOverlay* overlay = SimulatedAdOverlay::Existing();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->isShowing());
    // Half of the two seconds, so closing now must bring a close event but no reward.
    Run(50);
    ASSERT_TRUE(overlay->PressClose()) << "a rewarded video may be closed at any time";
    Run(2);
    EXPECT_EQ(seen.rewarded, 0);
    EXPECT_EQ(seen.closed, 1);

    video.LoadAd({}, "unit");
    Run(30);
    video.Show();
    // The full length of the video. The reward comes from playing to the end, not from closing, so
    // it is counted while the overlay is still up.
    Run(100);
    EXPECT_EQ(seen.rewarded, 1) << "two seconds played through";
    EXPECT_EQ(seen.closed, 1) << "still showing until the player closes it";
    EXPECT_TRUE(overlay->PressClose());
    Run(1);
    EXPECT_EQ(seen.closed, 2);
    // The counters run on over both adverts: two opened and two closed, but only one rewarded.
    EXPECT_EQ(seen.opened, 2);
    EXPECT_FALSE(seen.onMainThread);
}

TEST_F(SimulatedAdNetworkTest, TheBackKeyLeavesAnAdvertOnlyOnceLeavingCostsNothing) {
    struct Case {
        const char* name;
        bool rewarded;
        int framesBeforeBack;  // the rewarded video lasts 100 frames, the interstitial 50
        bool closes;
    };
    const Case cases[] = {{"interstitial counting down", false, 20, false},
                          {"interstitial that may be closed", false, 60, true},
                          {"rewarded video playing", true, 50, false},
                          {"rewarded video that has paid", true, 110, true}};
    Make(SimulatedAdNetwork::Mode::Normal);
    std::unique_ptr<InterstitialAd> interstitial = network->CreateInterstitial("unit");
    std::atomic<int> interstitialClosed{0};
    interstitial->OnAdClosed = seen.Count(interstitialClosed);
    RewardedVideoAd& video = network->RewardedVideo();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The four cases share their counters, so each one compares with the values from before it
        // began.
        const int closedBefore = (c.rewarded ? seen.closed : interstitialClosed).load();
        const int rewardedBefore = seen.rewarded;
        if (c.rewarded) {
            video.LoadAd({}, "unit");
            Run(30);
            video.Show();
        } else {
            interstitial->LoadAd({});
            Run(30);
            interstitial->Show();
        }
        SimulatedAdOverlay* overlay = SimulatedAdOverlay::Existing();
        ASSERT_TRUE(overlay->isShowing());
        Run(c.framesBeforeBack);
        // Escape stands for the back key. It is held for one frame, and the overlay must still own
        // it in that frame even if the press closes the advert, or the screen below would react as
        // well.
        Input::KeyDown(KeyCode::Escape);
        Run(1);
        Input::KeyUp(KeyCode::Escape);
        EXPECT_TRUE(overlay->ownsBackKey()) << "nothing beneath takes the press";
        // This frame brings the release of the key. Afterwards an advert that closed gives the key
        // up, while one that stayed keeps it.
        Run(1);
        EXPECT_EQ(overlay->isShowing(), !c.closes);
        EXPECT_EQ((c.rewarded ? seen.closed : interstitialClosed).load(), closedBefore + (c.closes ? 1 : 0));
        if (c.rewarded) {
            EXPECT_EQ(seen.rewarded, rewardedBefore + (c.closes ? 1 : 0)) << "paid only by playing";
        }
        EXPECT_EQ(overlay->ownsBackKey(), !c.closes) << "the next frame's back key is the game's again";
        if (overlay->isShowing()) {
            // Longer than the rest of either kind of advert, so the close button works and the
            // next case starts with a free overlay.
            Run(120);
            overlay->PressClose();
            Run(1);
        }
        ASSERT_FALSE(overlay->isShowing());
    }
}

TEST_F(SimulatedAdNetworkTest, HeadlessAdvertsCloseThemselvesAndFailedLoadsReport) {
    Make(SimulatedAdNetwork::Mode::Normal, true);
    std::unique_ptr<InterstitialAd> ad = network->CreateInterstitial("unit");
    std::atomic<int> closed{0};
    ad->OnAdClosed = seen.Count(closed);
    ad->LoadAd({});
    Run(25);
    ad->Show();
    // Unlike a rewarded video, an interstitial refuses to close until its second is over.
    EXPECT_FALSE(SimulatedAdOverlay::Existing()->PressClose()) << "no close button during the countdown";
    // 50 frames of advert and 50 of waiting, after which the automatic close must have happened
    // without a press.
    Run(100);
    EXPECT_EQ(closed, 1) << "one second of advert and one of lingering";
    EXPECT_FALSE(SimulatedAdOverlay::Existing()->isShowing());

    // Replaces the network with one whose loads fail. The failure must be reported, and Show must
    // then leave the overlay hidden.
    Make(SimulatedAdNetwork::Mode::Fail);
    network->RewardedVideo().LoadAd({}, "unit");
    Run(30);
    EXPECT_EQ(seen.failed, 1);
    EXPECT_FALSE(network->RewardedVideo().IsLoaded());
    network->RewardedVideo().Show();
    EXPECT_FALSE(SimulatedAdOverlay::Existing()->isShowing());
}

TEST_F(SimulatedAdNetworkTest, BannerHasPhoneHeightOnceLoaded) {
    Make(SimulatedAdNetwork::Mode::Normal);
    std::unique_ptr<AdBannerView> banner = network->CreateBanner("unit");
    banner->LoadAd({});
    banner->Show();
    // Show was called already, but the height stays 0 until the load is done, so a layout reserves
    // no room for a missing banner.
    EXPECT_EQ(banner->GetHeightInPixels(), 0.0f);
    Run(30);
    // 50 of the 360 points across the game's portrait column: the width of a portrait screen, three
    // quarters of a landscape window's height.
    const struct {
        int width, height;
        // 1280 x 720 has a column of 720 × 3 / 4 = 540, and 540 × 50 / 360 = 75. 1200 x 700 gives
        // 525 and 72.9, rounded to 73; 1536 x 2048 is portrait and gives 213.3, rounded to 213.
        float banner;
    } cases[] = {{720, 1280, 100}, {1080, 1920, 150}, {1536, 2048, 213}, {1200, 700, 73}, {1280, 720, 75}};
    for (const auto& c : cases) {
        // The banner is not loaded again, so its height must follow the current screen size at
        // each call.
        Screen::SetSize(c.width, c.height);
        EXPECT_EQ(banner->GetHeightInPixels(), c.banner) << c.width << " x " << c.height;
    }
}
