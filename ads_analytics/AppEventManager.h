#pragma once
#include <map>
#include <string>
#include <vector>

#include "ads_analytics/AdPlacements.h"
#include "ads_analytics/InitialLaunchFunnelSteps.h"
#include "data/GameDataTypes.h"
#include "data/chart/ContinueCostType.h"
#include "data/chart/GameMode.h"
#include "platform/core/MonoSingleton.h"
#include "platform/services/AnalyticsParams.h"
#include "progression/UserData.h"

class SongData;
class TileData;

// Reports what the player does as named app events: common player-state parameters first, then the
// event's own. Each call builds its parameters and hands them to the analytics service at once.
class AppEventManager : public MonoSingleton<AppEventManager> {
public:
    std::map<InitialLaunchFunnelSteps, std::string> IntialLaunchFunnel_Steps_Dic;
    std::vector<InitialLaunchFunnelSteps> pastStep;

    void Awake() override;

    void SendAppEvent(const std::string& name, float valToSum, const AnalyticsParams& dicParam);
    static std::string ReplaceUnderBar(std::string msg);

    void SendAppEventAdInterstitialStarted(InterstitialAdPlacement placement);
    void SendAppEventAdInterstitialCompleted();
    // `where` is "Custom", "Lobby" or "ETC".
    void SendAppEventAdBannerClicked(const std::string& where);
    void SendAppEventAdRewardConversionRate(RewardAdStep step, RewardAdPlacement placement);
    void SendAppEventAdRewardCompleted(RewardAdPlacement placement);
    void SendAppEventAgeGate();
    void SendAppEventJewelEarned(int amount, EarnedBy earnedBy);
    void SendAppEventJewelConsumed(int amount, ConsumedBy consumedBy);
    // The spin type and entry are passed by their enumerator names.
    void SendAppEventDailySpinOpen(const std::string& spinType, const std::string& accessedBy);
    void SendAppEventDailySpinCollected(const std::string& spinType, int rewardIndex, RewardType rewardType,
                                        int rewardAmount);
    // The custom-tile popup's entry (LOBBY, TILE_EDIT) by its enumerator name.
    void SendAppEventTileCustomOpen(const std::string& assessBy);
    void SendAppEventTileCustomClose();
    void SendAppEventGameStarted(SongData& song, ModeType mode, LobbySonButtonPlacement startList);
    void SendAppEventGameContinued(SongData& song, ModeType mode, int tier, int continuedSoFar,
                                   float currentTempo, ContinueCostType costType, int costInJewels);
    void SendAppEventGameEnded(SongData& song, ModeType mode, int tier, int jewelRewarded, int continued,
                               int score, float finalTempo);
    void SendAppEventTileChanged(SelectTileType fromType, int fromIndex, SelectTileType toType, int toIndex);
    void SendAppEventTileUnlocked(const TileData& tile, EarnedBy earnedBy);
    void SendAppEventSongUnlocked(const SongData& song, LobbySonButtonPlacement unlockList);
    void SendAppEventSongListen(const SongData& song, bool isUnlocked);
    void SendAppEventInitialLanchFunnel(InitialLaunchFunnelSteps step, const std::string& param = "");

    // "Failed" for tier 0, else "{tier} Star".
    static std::string EndState(int tier);

    // Connects the player data's change reports (jewels, unlocks, tile selection) to their events,
    // after whatever each hook already does.
    static void ConnectPlayerDataHooks();
};
