/*
 * Builds the advert, jewel, age-gate, daily-spin and custom-tile events and sends them through the
 * analytics service. A method fills a fresh AnalyticsParams with common player values, adds its
 * own parameters and passes the result to SendAppEvent. Values are read while the event is built,
 * so the moment of the call decides which jewel balance is reported. The jewel events expect the
 * balance to have changed already and work back to the earlier one.
 */
#include "ads_analytics/AppEventManager.h"

#include <algorithm>

#include "ads_analytics/AppEventCommonParameters.h"
#include "ads_analytics/AppEventNames.h"
#include "platform/services/AnalyticsService.h"
#include "progression/PlayerDataManager.h"

namespace {
using P = ParamType;
// AppEventManagerPlay.cpp has its own copy of this key; change both together or the balance is
// split over two names.
constexpr const char* JewelBefore = "PLAYER_JEWEL_BALANCE_BEFORE_EVENT";

// Reads the live balance on each call, so two calls in one event agree only while nothing changes
// the jewels in between.
int Jewels() {
    return PlayerDataManager::Instance()->GetJewelCount();
}
void Common(AnalyticsParams& p, std::initializer_list<ParamType> list) {
    AppEventCommonParameters::SetCommonParamList(p, list);
}
}  // namespace

// Fills the step texts that SendAppEventInitialLanchFunnel looks up. This must run before the
// first funnel event, because a missing step would be sent with an empty text.
void AppEventManager::Awake() {
    IntialLaunchFunnel_Steps_Dic = {
        {InitialLaunchFunnelSteps::_01AppLaunched, "01. App Launched"},
        {InitialLaunchFunnelSteps::_01_1AgeGate, "01-1. Age Gate"},
        {InitialLaunchFunnelSteps::_02FirstGameScreenIsDisplayed, "02. First Game Screen is Displayed"},
        {InitialLaunchFunnelSteps::_03FirstTimeTouched, "03. First Time Touched"},
        {InitialLaunchFunnelSteps::_03_3FirstPlay, "03_3. First Play"},
        {InitialLaunchFunnelSteps::_04EnteredFirstGamePlayScreen, "04. Entered First Game Play Screen"},
        {InitialLaunchFunnelSteps::_05TouchedStartTile, "05. Touched Start Tile"},
        {InitialLaunchFunnelSteps::_06FirstPlayFinished, "06. First Play Finished"},
        {InitialLaunchFunnelSteps::_07BackToLobby, "07. Back To Lobby"},
        {InitialLaunchFunnelSteps::_08FirstTimeUnlockSong, "08. First Time Unlock Song"},
    };
}

// The single way out to the analytics service for the events built here and in
// AppEventManagerPlay.cpp. valToSum is the event's numeric value: 1 for plain occurrences, the
// amount for jewel events.
void AppEventManager::SendAppEvent(const std::string& name, float valToSum, const AnalyticsParams& dicParam) {
    AnalyticsService::Get().LogAppEvent(name, valToSum, dicParam);
}

// Works on its own copy, so the caller's string is unchanged. Each underscore becomes one space:
// "Result_Jewel" gives "Result Jewel".
std::string AppEventManager::ReplaceUnderBar(std::string msg) {
    std::replace(msg.begin(), msg.end(), '_', ' ');
    return msg;
}

// Negative tiers also count as "Failed"; tier 2 gives "2 Star".
std::string AppEventManager::EndState(int tier) {
    return tier <= 0 ? "Failed" : std::to_string(tier) + " Star";
}

void AppEventManager::SendAppEventAdInterstitialStarted(InterstitialAdPlacement placement) {
    AnalyticsParams p;
    Common(p, {P::PLAYER_ID, P::PLATFORM, P::PLAYER_TOTAL_PLAY_COUNT, P::SESSION_COUNT_PLAY,
               P::PLAYER_DAYS_SINCE_INSTALL, P::DID_PLAYER_EVER_WATCH_REWARD_AD});
    p.Set("AD_PLACEMENT_INTERSTITIAL", ReplaceUnderBar(InterstitialAdPlacementName(placement)));
    p.Set(JewelBefore, Jewels());
    SendAppEvent("AD_INTERSTITIAL_WATCHING_STARTED", 1, p);
}

// Carries no placement, unlike the started event, so the two can be matched only through the
// player and their order.
void AppEventManager::SendAppEventAdInterstitialCompleted() {
    AnalyticsParams p;
    Common(p, {P::PLAYER_ID, P::PLATFORM, P::PLAYER_TOTAL_PLAY_COUNT, P::SESSION_COUNT_PLAY,
               P::PLAYER_DAYS_SINCE_INSTALL, P::DID_PLAYER_EVER_WATCH_REWARD_AD});
    p.Set(JewelBefore, Jewels());
    SendAppEvent("AD_INTERSTITIAL_WATCHING_COMPLETED", 1, p);
}

// The place is sent exactly as given, without the underscore replacement that enumerator names
// get.
void AppEventManager::SendAppEventAdBannerClicked(const std::string& where) {
    AnalyticsParams p;
    Common(p, {P::PLAYER_ID, P::PLATFORM, P::PLAYER_TOTAL_PLAY_COUNT, P::SESSION_COUNT_PLAY,
               P::PLAYER_DAYS_SINCE_INSTALL, P::DID_PLAYER_EVER_WATCH_REWARD_AD});
    p.Set("AD_PLACEMENT_BANNER", where);
    p.Set(JewelBefore, Jewels());
    SendAppEvent("AD_BANNER_CLICKED", 1, p);
}

void AppEventManager::SendAppEventAdRewardConversionRate(RewardAdStep step, RewardAdPlacement placement) {
    AnalyticsParams p;
    Common(p, {P::PLAYER_ID, P::PLATFORM, P::PLAYER_TOTAL_PLAY_COUNT, P::SESSION_COUNT_PLAY,
               P::PLAYER_DAYS_SINCE_INSTALL});
    // The label names the furthest step reached, not the way the offer ended: closing the popup
    // means only the popup was reached, and cancelling means the watch button was pressed.
    const char* reached = step == RewardAdStep::PopupClose ? "1. Popup Opened"
                          : step == RewardAdStep::Cancel   ? "2. Clicked ADWatching Button "
                                                           : "3. Completed";
    p.Set("AD_COMPLETED_STEP_REACHED", reached);
    p.Set("AD_PLACEMENT_REWARD", ReplaceUnderBar(RewardAdPlacementName(placement)));
    p.Set(JewelBefore, Jewels());
    // Only a completed video adds 1, so the sum counts completions and the sum over the number of
    // events is the conversion rate: 3 completions in 10 events give 0.3.
    SendAppEvent("AD_REWARD_CONVERSION_RATE", step == RewardAdStep::Complete ? 1.0f : 0.0f, p);
}

void AppEventManager::SendAppEventAdRewardCompleted(RewardAdPlacement placement) {
    AnalyticsParams p;
    Common(p, {P::PLAYER_ID, P::PLATFORM, P::PLAYER_TOTAL_PLAY_COUNT, P::SESSION_COUNT_PLAY});
    p.Set("AD_PLACEMENT_REWARD", ReplaceUnderBar(RewardAdPlacementName(placement)));
    // AdMobManager::Update sends this before it runs the reward callback, so jewels granted by
    // that callback are not yet in the balance.
    p.Set(JewelBefore, Jewels());
    SendAppEvent("AD_REWARD_WATCHING_COMPLETED", 1, p);
}

void AppEventManager::SendAppEventAgeGate() {
    AnalyticsParams p;
    Common(p, {P::PLAYER_DAYS_SINCE_INSTALL, P::PLAYER_TOTAL_PLAY_COUNT, P::IS_FIRST_SESSION, P::PLATFORM,
               P::OS_VERSION});
    p.Set(JewelBefore, Jewels());
    SendAppEvent("AGE_GATE", 1, p);
}

void AppEventManager::SendAppEventJewelEarned(int amount, EarnedBy earnedBy) {
    // A zero or negative amount is no gain and sends nothing.
    if (amount <= 0) return;
    AnalyticsParams p;
    Common(p, {P::PLATFORM, P::PLAYER_ID, P::PLAYER_TOTAL_PLAY_COUNT, P::PLAYER_DAYS_SINCE_INSTALL,
               P::IS_SOUND_ON, P::TILE, P::FAVORITE_SONG_TITLE, P::COUNT_UNLOCKED_SONGS,
               P::DID_PLAYER_EVER_WATCH_REWARD_AD});
    // Sent after the jewels were added.
    p.Set(JewelBefore, Jewels() - amount);
    // With 120 jewels now and an amount of 20, the event carries 100 before and 120 after. If it
    // were sent ahead of the change, both figures would be off by the amount.
    p.Set("PLAYER_JEWEL_BALANCE_AFTER_EVENT", Jewels());
    p.Set("EARNED_BY", ReplaceUnderBar(EarnedByName(earnedBy)));
    p.Set("HOW_MANY_JEWELS", amount);
    SendAppEvent("JEWEL_EARNED", static_cast<float>(amount), p);
}

void AppEventManager::SendAppEventJewelConsumed(int amount, ConsumedBy consumedBy) {
    // The amount is a positive number of jewels spent; a negative one is dropped, not read as a
    // refund.
    if (amount <= 0) return;
    AnalyticsParams p;
    Common(p, {P::PLAYER_ID, P::PLATFORM, P::PLAYER_TOTAL_PLAY_COUNT, P::PLAYER_DAYS_SINCE_INSTALL,
               P::IS_SOUND_ON, P::TILE, P::FAVORITE_SONG_TITLE, P::COUNT_UNLOCKED_SONGS,
               P::DID_PLAYER_EVER_WATCH_REWARD_AD});
    // Sent after the jewels were spent.
    p.Set(JewelBefore, Jewels() + amount);
    // With 70 jewels now and an amount of 30, the event carries 100 before and 70 after.
    p.Set("PLAYER_JEWEL_BALANCE_AFTER_EVENT", Jewels());
    p.Set("CATEGORY", ReplaceUnderBar(ConsumedByName(consumedBy)));
    p.Set("HOW_MANY_JEWELS", amount);
    SendAppEvent("JEWEL_CONSUMED", static_cast<float>(amount), p);
}

namespace {
// Shared by the open and collected events, so both can be broken down by the same player values.
void SpinCommon(AnalyticsParams& p) {
    Common(p, {P::PLAYER_ID, P::PLATFORM, P::PLAYER_DAYS_SINCE_INSTALL, P::PLAYER_TOTAL_PLAY_COUNT,
               P::IS_SOUND_ON, P::TILE, P::FAVORITE_SONG_TITLE, P::COUNT_UNLOCKED_SONGS});
}
// Includes the number of custom tile slots, so comparing the open and close events shows whether
// it changed while the popup was up.
void CustomTileCommon(AnalyticsParams& p) {
    Common(p, {P::PLAYER_ID, P::PLATFORM, P::PLAYER_DAYS_SINCE_INSTALL, P::PLAYER_TOTAL_PLAY_COUNT,
               P::IS_SOUND_ON, P::FAVORITE_SONG_TITLE, P::TILE, P::CUSTOM_TILE_COUNT});
}
}  // namespace

void AppEventManager::SendAppEventDailySpinOpen(const std::string& spinType, const std::string& accessedBy) {
    AnalyticsParams p;
    SpinCommon(p);
    p.Set("SPIN_TYPE", ReplaceUnderBar(spinType));
    p.Set("ACCESSED_BY", ReplaceUnderBar(accessedBy));
    SendAppEvent("DAILY_SPIN_OPEN", 1, p);
}

void AppEventManager::SendAppEventDailySpinCollected(const std::string& spinType, int rewardIndex,
                                                     RewardType rewardType, int rewardAmount) {
    AnalyticsParams p;
    SpinCommon(p);
    p.Set("SPIN_TYPE", ReplaceUnderBar(spinType));
    p.Set("REWARD_INDEX", rewardIndex);
    // Sent as the enum's number, not its name, so renumbering RewardType would change the meaning
    // of reported data.
    p.Set("REWARD_TYPE", static_cast<int32_t>(rewardType));
    p.Set("REWARD_AMOUNT", rewardAmount);
    SendAppEvent("DAILY_SPIN_COLLECTED", 1, p);
}

void AppEventManager::SendAppEventTileCustomOpen(const std::string& assessBy) {
    AnalyticsParams p;
    CustomTileCommon(p);
    p.Set("WHERE_TOUCH", ReplaceUnderBar(assessBy));
    SendAppEvent("TILE_CUSTOM_OPEN", 1, p);
}

// Has no parameters of its own; the common values are read anew and show the state at closing.
void AppEventManager::SendAppEventTileCustomClose() {
    AnalyticsParams p;
    CustomTileCommon(p);
    SendAppEvent("TILE_CUSTOM_CLOSE", 1, p);
}
