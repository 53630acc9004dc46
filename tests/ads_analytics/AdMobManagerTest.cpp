/*
 * Drives the advertising manager against a fake network: a test marks an advert as loaded, asks
 * for it, raises the network's events by hand and steps frames. Rewards and closings take effect
 * only when a frame runs, whereas a failed load already counts at the next attempt to show.
 * Results are read from the fake's load and show counters, the recorded analytics events and the
 * fixture's notices. The first request of each kind is made during set-up, so the load counts
 * start at 1.
 */
#include <thread>

#include "platform/core/Screen.h"
#include "platform/ui/RectTransform.h"
#include "ui/AdPresenter.h"
#include "ui/DynamicCanvasScaler.h"
#include "ui/LobbyManager.h"
#include "ui/SceneControlManager.h"

#include "tests/ads_analytics/AdsFixture.h"

namespace {
using AdMobManagerTest = AdsFixture;
}

TEST_F(AdMobManagerTest, InitialisationLoadsEveryKindAndHidesTheBanner) {
    // Asserted rather than expected, since the lines below go through both pointers.
    ASSERT_NE(ads->banner, nullptr);
    ASSERT_NE(ads->interstitial, nullptr);
    EXPECT_TRUE(ads->pauseWhileShowing);
    EXPECT_EQ(ads->banner->loads, 1);
    EXPECT_FALSE(ads->banner->shown);
    EXPECT_EQ(ads->interstitial->loads, 1);
    EXPECT_EQ(rewarded().loads, 1);
    // The test configuration names no units, so they keep the placeholder.
    EXPECT_EQ(rewarded().lastUnit, "undefined");
    manager->ShowBannerAd();
    EXPECT_TRUE(ads->banner->shown);
    manager->HideBannerAd();
    EXPECT_FALSE(ads->banner->shown);
}

// Three videos run in turn with callbacks that add 1, 10 and 100 to the same sum, so the totals 0,
// 10 and 110 show which of them paid and that none paid twice.
TEST_F(AdMobManagerTest, RewardIsPaidOnlyAfterTheWholeVideo) {
    int paid = 0;
    rewarded().loaded = true;
    ASSERT_TRUE(manager->ShowRewardAd(RewardAdPlacement::Continue, [&] { ++paid; }));
    EXPECT_EQ(markedPopups, 1);
    // Closed early: no reward, a Cancel report, and the next video is requested.
    rewarded().OnAdClosed();
    Frames(1);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(player->GetRewardAdCompleteCount(), 0);
    ASSERT_EQ(events->Named("AD_REWARD_CONVERSION_RATE").size(), 1u);
    const auto cancel = events->Named("AD_REWARD_CONVERSION_RATE")[0];
    // The space at the end belongs to the expected text; the comparison is exact.
    EXPECT_EQ(Param(cancel, "AD_COMPLETED_STEP_REACHED"), "2. Clicked ADWatching Button ");
    EXPECT_EQ(Param(cancel, "AD_PLACEMENT_REWARD"), "Continue");
    EXPECT_EQ(cancel.value, 0.0f);
    // One request from the set-up and one after the close.
    EXPECT_EQ(rewarded().loads, 2);

    // Watched to the end: reward and close arrive before the next frame; paid once, no Cancel.
    rewarded().loaded = true;
    ASSERT_TRUE(manager->ShowRewardAd(RewardAdPlacement::Result_Jewel, [&] { paid += 10; }));
    rewarded().OnAdRewarded();
    rewarded().OnAdClosed();
    Frames(1);
    EXPECT_EQ(paid, 10);
    EXPECT_EQ(player->GetRewardAdCompleteCount(), 1);
    const auto conversions = events->Named("AD_REWARD_CONVERSION_RATE");
    ASSERT_EQ(conversions.size(), 2u);
    EXPECT_EQ(Param(conversions[1], "AD_COMPLETED_STEP_REACHED"), "3. Completed");
    // The report has a space where the enumerator's name has an underscore.
    EXPECT_EQ(Param(conversions[1], "AD_PLACEMENT_REWARD"), "Result Jewel");
    EXPECT_EQ(conversions[1].value, 1.0f);
    ASSERT_EQ(events->Named("AD_REWARD_WATCHING_COMPLETED").size(), 1u);
    // Further frames show that the handled reward is not paid again and that no extra video is
    // requested.
    Frames(3);
    EXPECT_EQ(paid, 10);
    EXPECT_EQ(rewarded().loads, 3);

    // The player closes the video a while after its reward: still one Complete and no Cancel.
    rewarded().loaded = true;
    ASSERT_TRUE(manager->ShowRewardAd(RewardAdPlacement::Continue, [&] { paid += 100; }));
    rewarded().OnAdRewarded();
    // Reward and close now fall in different frames, so the close must still be known as that of a
    // paid video.
    Frames(20);
    rewarded().OnAdClosed();
    Frames(1);
    EXPECT_EQ(paid, 110);
    const auto all = events->Named("AD_REWARD_CONVERSION_RATE");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(Param(all[2], "AD_COMPLETED_STEP_REACHED"), "3. Completed");
}

// Follows the load count through three refused offers: 1 while the first request is pending, 2
// after the failure is retried, and still 2 at the last. Each refusal gives its own notice.
TEST_F(AdMobManagerTest, NotLoadedRewardShowsTheNoticeAndReloadsOnlyAfterAFailedLoad) {
    int paid = 0;
    EXPECT_FALSE(manager->ShowRewardAd(RewardAdPlacement::Song_Unlock, [&] { ++paid; }));
    EXPECT_EQ(notices, std::vector<std::string>{"Ads_Not_Loaded"});
    EXPECT_EQ(rewarded().loads, 1) << "still loading: no new request";
    // The placement is remembered even though no video was shown.
    EXPECT_EQ(manager->rewardAdPlacement, RewardAdPlacement::Song_Unlock);

    rewarded().OnAdFailedToLoad();
    EXPECT_FALSE(manager->ShowRewardAd(RewardAdPlacement::Song_Unlock, [&] { ++paid; }));
    EXPECT_EQ(notices.size(), 2u);
    EXPECT_EQ(rewarded().loads, 2);
    // The retry clears the flag, which is why the next refused offer makes no further request.
    EXPECT_FALSE(manager->flags().RewardAdsLoadFail);
    EXPECT_FALSE(manager->ShowRewardAd(RewardAdPlacement::Song_Unlock, [&] { ++paid; }));
    EXPECT_EQ(notices.size(), 3u);
    EXPECT_EQ(rewarded().loads, 2) << "the failure was already retried";
    // A stray reward report pays nothing: the callback of a failed show was dropped.
    rewarded().OnAdRewarded();
    Frames(1);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(markedPopups, 0);
}

TEST_F(AdMobManagerTest, EventsRaisedOnTheNetworkThreadAreHandledOnTheMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    // A default thread id stands for no thread, so it serves as the mark for not yet paid.
    std::thread::id paidOn;
    rewarded().loaded = true;
    ASSERT_TRUE(
        manager->ShowRewardAd(RewardAdPlacement::Daily_Spin, [&] { paidOn = std::this_thread::get_id(); }));
    std::thread network([this] {
        rewarded().OnAdRewarded();
        rewarded().OnAdClosed();
        ads->interstitial->OnAdFailedToLoad();
    });
    // Joining before the checks orders the network thread's writes ahead of the reads here;
    // without it they would race.
    network.join();
    EXPECT_EQ(paidOn, std::thread::id()) << "nothing happens on the network's thread";
    // The reward has only been noted in a flag so far; the next frame on the main thread acts on
    // it.
    EXPECT_TRUE(manager->flags().isReadyToReward);
    Frames(1);
    EXPECT_EQ(paidOn, mainThread);
    EXPECT_EQ(player->GetRewardAdCompleteCount(), 1);
    EXPECT_TRUE(events->Named("AD_REWARD_CONVERSION_RATE").size() == 1);
}

TEST_F(AdMobManagerTest, InterstitialIsReloadedAfterItClosesAndShownOnlyOnce) {
    ads->interstitial->loaded = true;
    EXPECT_TRUE(manager->ShowInterstitial(InterstitialAdPlacement::LobbyStay));
    EXPECT_FALSE(manager->ShowInterstitial(InterstitialAdPlacement::ResultToLobby)) << "the first used it up";
    EXPECT_EQ(ads->interstitial->shows, 1);
    const auto started = events->Named("AD_INTERSTITIAL_WATCHING_STARTED");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(Param(started[0], "AD_PLACEMENT_INTERSTITIAL"), "LobbyStay");
    // Showing requests nothing by itself; the next load waits for the close.
    EXPECT_EQ(ads->interstitial->loads, 1);

    ads->interstitial->OnAdClosed();
    Frames(1);
    EXPECT_EQ(ads->interstitial->loads, 2);
    EXPECT_EQ(events->Named("AD_INTERSTITIAL_WATCHING_COMPLETED").size(), 1u);

    // A failed load is retried at the next attempt to show, which itself shows nothing.
    ads->interstitial->OnAdFailedToLoad();
    EXPECT_FALSE(manager->ShowInterstitial(InterstitialAdPlacement::IngameToResult));
    EXPECT_EQ(ads->interstitial->loads, 3);
    // The failure was used up by the attempt before, so this one leaves the load count at 3.
    EXPECT_FALSE(manager->ShowInterstitial(InterstitialAdPlacement::IngameToResult));
    EXPECT_EQ(ads->interstitial->loads, 3);
}

TEST_F(AdMobManagerTest, RequestRatingFollowsTheAgeGate) {
    struct Case {
        bool gate;
        int age;
        const char* rating;
        bool childDirected;
    };
    // The ages sit on both sides of each limit: with the gate on, 12 is still G and
    // child-directed, 13 and 15 are T, and 16 is MA. With the gate off the age is ignored, so 8
    // gives T as well.
    const Case cases[] = {
        {false, 0, "T", false}, {false, 8, "T", false}, {true, 12, "G", true},   {true, 0, "G", true},
        {true, 13, "T", false}, {true, 15, "T", false}, {true, 16, "MA", false}, {true, 40, "MA", false},
    };
    for (const Case& c : cases) {
        AdMobManager::SetAgeGate(c.gate, c.age);
        const AdRequest request = AdMobManager::CreateAdRequest();
        EXPECT_EQ(request.Extra("max_ad_content_rating"), c.rating) << c.gate << " " << c.age;
        EXPECT_EQ(request.tagForChildDirectedTreatment, c.childDirected) << c.gate << " " << c.age;
    }
    // The gate's answer rates every load from then on.
    AdMobManager::SetAgeGate(true, 16);
    // Emptied so that the only request counted is the one the close below brings about.
    ads->requests.clear();
    ads->interstitial->OnAdClosed();
    Frames(1);
    ASSERT_EQ(ads->requests.size(), 1u);
    EXPECT_EQ(ads->requests[0].Extra("max_ad_content_rating"), "MA");
}

TEST_F(AdMobManagerTest, BannerHeightIsInCanvasUnitsAndZeroWithoutABanner) {
    Screen::SetSize(1080, 1920);
    GameObject* canvas = GameObject::Create("Canvas");
    RectTransform* rt = canvas->transform();
    // With both anchors on the same point, sizeDelta is the canvas's size itself.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {0, 0};
    rt->sizeDelta = {720, 1280};
    auto* scaler = canvas->AddComponent<DynamicCanvasScaler>();
    scaler->RT = rt;
    ads->banner->heightPixels = 150;
    // The screen's 1080 pixels span 720 canvas units, 1.5 pixels to a unit, so 150 pixels make 100
    // units.
    EXPECT_FLOAT_EQ(AdPresenter::CalculateBannerHeight(scaler), 100.0f);
    ads->banner->heightPixels = 0;
    EXPECT_EQ(AdPresenter::CalculateBannerHeight(scaler), 0.0f);
    AdService::Install(nullptr);
    // Run again so that the manager takes up the state without a network.
    manager->InitAds();
    // The fake was handed over to AdService and may be gone by now, so the pointer must not be
    // used again.
    ads = nullptr;
    // No network: nothing is shown, the reward offer gets the notice.
    EXPECT_FALSE(manager->ShowInterstitial(InterstitialAdPlacement::LobbyStay));
    EXPECT_FALSE(manager->ShowRewardAd(RewardAdPlacement::Continue, [] {}));
    // Only the refused reward gives a notice; the interstitial fails silently.
    EXPECT_EQ(notices.size(), 1u);
}

TEST_F(AdMobManagerTest, AMinuteInTheLobbyShowsTheStayInterstitial) {
    SceneControlManager::Instance()->currentSceneType = SceneType::Lobby;
    // Called for its effect alone: the lobby manager has to exist before the time starts to run.
    LobbyManager::Instance();
    ads->interstitial->loaded = true;
    // 59.9 and then 0.2 seconds enclose the minute, so the test does not depend on the exact frame
    // in which it is reached.
    Seconds(59.9);
    EXPECT_EQ(ads->interstitial->shows, 0);
    Seconds(0.2);
    EXPECT_EQ(ads->interstitial->shows, 1);
    const auto started = events->Named("AD_INTERSTITIAL_WATCHING_STARTED");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(Param(started[0], "AD_PLACEMENT_INTERSTITIAL"), "LobbyStay");
}

// The headless program's printer and a watcher (a test, a replay) each hear every advert line,
// whichever listened first; one that leaves hears no more, and the other goes on hearing.
TEST_F(AdMobManagerTest, EveryTraceListenerHearsEachLineWhicheverListenedFirst) {
    for (const bool watcherFirst : {false, true}) {
        SCOPED_TRACE(watcherFirst ? "watcher first" : "printer first");
        std::vector<std::string> printed, watched;
        // Both listeners are declared as std::function because two lambdas have different types
        // and could not be the two branches of the conditional below.
        const std::function<void(const std::string&)> print = [&](const std::string& line) {
            printed.push_back(line);
        };
        const std::function<void(const std::string&)> watch = [&](const std::string& line) {
            watched.push_back(line);
        };
        const int first = AdMobManager::trace.AddListener(watcherFirst ? watch : print);
        const int second = AdMobManager::trace.AddListener(watcherFirst ? print : watch);
        const int watcher = watcherFirst ? first : second;
        EXPECT_FALSE(manager->ShowInterstitial(InterstitialAdPlacement::LobbyStay));
        EXPECT_EQ(printed, (std::vector<std::string>{"interstitial LobbyStay not loaded"}));
        EXPECT_EQ(watched, printed);
        AdMobManager::trace.RemoveListener(watcher);
        EXPECT_FALSE(manager->ShowInterstitial(InterstitialAdPlacement::ResultToLobby));
        EXPECT_EQ(printed.size(), 2u);
        EXPECT_EQ(watched.size(), 1u) << "a listener that left hears nothing";
        // The sum less the watcher's id is the printer's id, whichever came first. It has to leave
        // too: trace outlives this round, and the listener refers to the round's local lists.
        AdMobManager::trace.RemoveListener(first + second - watcher);
    }
}
